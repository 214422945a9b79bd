/*
 * Forwards requests about rooms, lighting, camera, sound, particles and names to the subsystems
 * reachable through QM2 and to the port shell. A QM2 target is fetched and tested on each call, so
 * a request made while the subsystem is absent is dropped, not queued, and a query then gives null
 * or false. The functions keep no state of their own, but some change shared state: the director's
 * name table, the water and pipe tables and the save file's guide progress. The director's names
 * must be cleared before a new room registers its own. CreateGuideTrigger goes beyond forwarding
 * and builds objects for particular rooms.
 */
#include "level/level_services.h"

#include "level/trigger_logic.h"
#include "level/level_build_logic.h"
#include "core/save_file.h"

#include "core/gl.h"
#include "core/i_control_adapter.h"
#include "core/placed_object_services.h"
#include "core/projectile_services.h"
#include "core/qm2.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/light_engine.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "physics_combat/box_logic.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/projectile_logic.h"
#include "port/aspect_adjuster.h"
#include "port/manager/mgr7151.h"
#include "port/play_guide_manager.h"
#include "port/virtual_controller.h"
#include "script/director_logic.h"

namespace level {

// ---- sorting layers and physics layers ----

int SortLayerFgTiles() { return GL::sort_layer_fg_tiles; }
int SortLayerBgTiles() { return GL::sort_layer_bg_tiles; }
int SortLayerBackParallax() { return GL::sort_layer_back_parallax; }
int SortLayerFrontParallax() { return GL::sort_layer_front_parallax; }
int GroundLayer() { return GL::num_layer_GROUND; }

void AddBoxCollider(eng::Object* o, eng::Vec2 size) { o->AddComponent<eng::BoxCollider2D>()->SetSize(size); }

// ---- room change pieces of other subsystems ----
// The port shell's aspect fitter, event bus, on-screen controller and play guide, the world
// objects' water and pipe tables, the spawn hub, the particle and juice services and the message
// feed join here as they are built.

void SetAspectSpScale(bool on) { GuiAspectFitter::NeedSetSpScale = on; }
// The intro shows the bars and makes that its base; every room but the title plays full screen.
void AspectAdjusterFilter(std::string_view level_name) {
  AspectAdjuster* adjuster = AspectAdjuster::Existing();
  if (!adjuster) return;
  // There are three outcomes: the intro switches the bars on, "game_start" leaves the adjuster in
  // whatever state it is, and any other name switches it off.
  if (level_name == "cutscene_intro")
    adjuster->EnableAdjuster(true, true);
  else if (level_name != "game_start")
    adjuster->DisableAdjuster(true, false);
}
void CancelHazeScreen() {
  if (QM2::services.screen_covers) QM2::services.screen_covers->CancelHazeScreen();
}
void RaiseRefreshGuiCamera() { Mgr7151::EventSendMgr_.SendEvent(BaseEvent::RefreshGuiCamera); }
void HideAllMapNames() {
  if (QM2::services.level_name) QM2::services.level_name->HideAllMapName();
}
void ForceQuitMapName(bool additional) {
  // The flag picks one of two separate banners; the other one is left running.
  if (IMapNameLogic* banner = additional ? QM2::services.additional_map_name : QM2::services.map_name)
    banner->ForceQuit();
}
void SetVirtualControllerLevelName(std::string_view level_name) {
  // The controller look keeps the room's name and picks the room's layout.
  IControlAdapter* control = QM2::director ? QM2::director->control : nullptr;
  // Each link of the chain from director to control to controller may be null, and the name is
  // then simply not passed on. The view is copied into a string of its own for the call.
  if (VirtualController* vc = control ? control->vc : nullptr) vc->SetLevelName(std::string(level_name));
}
// A room load ends the play guide's text fade at once.
void EndVirtualControllerHints() {
  IControlAdapter* control = QM2::director ? QM2::director->control : nullptr;
  if (VirtualController* vc = control ? control->vc : nullptr) vc->visualChanger.ForceQuit();
}
void CheckPadStickHidden() {
  IControlAdapter* control = QM2::director ? QM2::director->control : nullptr;
  if (VirtualController* vc = control ? control->vc : nullptr) vc->visualChanger.CheckisHidelPadStick();
}
// The lesson routine starts in the bedroom once the guide question is answered (and not skipped).
void StartGuideIfNeeded(std::string_view level_name) {
  // A progress of 999 rules the lesson out for good, so it is tested before the room and the
  // answer are looked at.
  if (!QM2::guide || !QM2::save_file || QM2::save_file->guideSeqProgress == 999) return;
  if (level_name == "q1_panselo_house_01_vizu" && PlayGuideManager::isSelectGuideChoice)
    QM2::guide->StartGuideIfNeed();
}
// A missing pointer and a flag that is still false both read as "not made". The flag is read
// through the pointer, so the answer is as current as the call.
bool GuideChoiceMade() { return QM2::services.guide_choice && *QM2::services.guide_choice; }
// The guide's objects of the room just built (the room name in lower case): the village's tutorial
// trigger, the village wall before the first photo and the hall wall while doors are blocked. The
// warehouse marks the guide's last stage.
std::vector<eng::Object*> CreateGuideTrigger(std::string_view level_name) {
  SaveFile* save = QM2::save_file;
  // Without a save file the progress counts as 0, so the walls and triggers meant for the early
  // game still appear.
  const int progress = save ? save->guideSeqProgress : 0;
  if (level_name == "q1_panselo_warehouse") {
    // Changes the save data although the function otherwise creates objects. The 6 also switches
    // off the trigger of "q1_panselo_village_02", which is left out once progress is above 5.
    if (save) save->guideSeqProgress = 6;
    return {};
  }
  eng::Engine& e = eng::engine();
  // Made for every room but the warehouse, even if nothing is put on it, so the returned list then
  // holds one plain object. The caller receives it and can remove it with the room.
  eng::Object* o = e.CreateObject("levelSpecificObject");
  // Turns the shared object into an invisible barrier: only a position, the ground layer and a box
  // collider, with no sprite.
  auto wall = [&](eng::Vec3 at, eng::Vec2 size) {
    o->transform().SetPosition(at);
    o->SetLayer(GL::num_layer_GROUND);
    AddBoxCollider(o, size);
  };
  if (level_name == "q1_panselo_village_02") {
    // With progress 5 the trigger is still placed, with 6 it is not. The builder is needed because
    // it holds the trigger template.
    if (progress > 5 || !QM2::level_builder) return {o};
    o->transform().SetPosition({0, 0, 0});
    eng::Object* spawned = e.pools().Spawn(QM2::level_builder->trigger_template, {12.5f, 106, 0});
    // The trigger comes from the room's trigger pool and goes back with the room's other triggers.
    if (TriggerLogic* t = spawned ? spawned->GetComponent<TriggerLogic>() : nullptr) {
      t->SetTriggerColliderRectangle(15, 10);
      t->SetTrigger("", false, 0.1f, "TUTORIAL", false);
      t->SetTutorialVariables("TUTORIAL_SEQ_16", {12.5f, 105.5f, 0}, "ALWAYS_TRUE", "ALWAYS_FALSE");
    }
  } else if (level_name == "q1_panselo_village_01" && progress <= 4) {
    // Stands up to and including progress 4; from 5 on the way is open. The box is 1 wide and 30
    // high, a thin wall across the path.
    wall({114.4f, 107, 0}, {1, 30});
  } else if (level_name == "q1_panselo_house_01_hall" && PlayGuideManager::preventDoorOpen) {
    // The door flag is read once, while the room is built. A later change of the flag does not
    // touch a wall that already stands.
    wall({11, 118.7f, 0}, {1.25f, 5});
  }
  return {o};
}
void ClearWaterRings() { WaterLogic_colliders_with_circles.clear(); }
// The table has a fixed number of slots, so they are set to null and not removed; the pipes
// themselves are not destroyed.
void ClearPipeNodes() { IPipeNode::pipes_array.fill(nullptr); }
void ResetWaterEffectSort() { WaterLogic_ResetEffectsWaterSort(); }
void CleanSpawnHub() {
  if (QM2::item_gen) QM2::item_gen->CleanAllObjects();
}
void CleanUpProjectilesAndPickups() {
  if (QM2::item_gen) QM2::item_gen->CleanUpProjectilesAndPickups();
}
// Shots of kind NONE at the origin: they end by themselves 0.1 s later, leaving the pool that many
// projectiles deep before play.
void WarmProjectiles(int count) {
  if (!QM2::item_gen) return;
  // The shots must all be out at the same time: for a count of 20 the pool has to supply 20
  // separate objects. Waiting for one to end before the next would reuse a single object. A count
  // of 0 or less does nothing.
  for (int i = 0; i < count; ++i)
    QM2::item_gen->SummonProjectile({0, 0, 0})->SetProjectileType(ProjectileLogic::PROJECTILE_TYPE::NONE,
                                                                  nullptr);
}
void ReclaimAllJuice() {
  if (QM2::juicer) QM2::juicer->ReclaimAll_JSLs();
}
void PutSaveCircleDown() {
  if (QM2::services.save_point) QM2::services.save_point->SetDown();
}

void DismissGameBoard() {
  if (QM2::services.game_board) QM2::services.game_board->DismissOnLevelLoad();
}

void CleanDirectorNames() {
  if (QM2::director) QM2::director->CleanNameTransformMap();
}

void RegisterDirectorName(const std::string& name, eng::Transform* t) {
  // A name used twice keeps the later transform. The table holds bare pointers, so it has to be
  // emptied through CleanDirectorNames when the objects of a room go away.
  if (QM2::director) QM2::director->name_transform_map[name] = t;
}

void PostSmallItemNotice(const std::string& text) {
  // The hook may be unset; calling an empty one would fail, hence the test.
  if (QM2::services.post_small_item_notice) QM2::services.post_small_item_notice(text);
}

eng::Object* NextJavelinPlatform() {
  // Null if there is no player script, so callers must be ready for that.
  return QM2::vizu_script ? QM2::vizu_script->GetVizuObject(VIZU_OBJ_REQ::Q1_JAVELIN_TOOL) : nullptr;
}
void DisableJavelinOWP(eng::Object* javelin, bool effects) {
  // Accepts null and objects without the platform interface, so the result of NextJavelinPlatform
  // can be handed over without a test.
  if (auto* owp = javelin ? javelin->GetComponent<IMakeShiftOWP>() : nullptr) owp->DisableJavelinOWP(effects);
}

eng::Collider2D* LiftableCollider(BoxLogic* b) {
  if (!b) return nullptr;
  // The box is preferred: a liftable with both shapes gives its box, and the circle is returned
  // only if there is no box. The result can still be null.
  if (auto* box = b->GetComponent<eng::BoxCollider2D>()) return box;
  return b->GetComponent<eng::CircleCollider2D>();
}

// ---- lighting ----

void SetLighting(eng::Color ambient, eng::Color sun, Lighting mode, float intensity, bool save) {
  // Maps this namespace's own mode to the engine's. Anything that is not DIFFUSE becomes UNLIT, so
  // a new mode needs an arm of its own here.
  if (QM2::light_eng)
    QM2::light_eng->SetLighting(
        ambient, sun,
        mode == Lighting::DIFFUSE ? LightEngine::LIGHTING::DIFFUSE : LightEngine::LIGHTING::UNLIT, intensity,
        save);
}
void DisableLightingEffects(bool disable) {
  if (QM2::light_eng) QM2::light_eng->DisableLightingEffects(disable);
}
void RecycleAllLights() {
  if (QM2::light_eng) QM2::light_eng->RecycleAllLights();
}
void SetTopTileLayerAlpha(float alpha, float duration, bool immediately) {
  if (QM2::light_eng) QM2::light_eng->SetTopTileLayerAlpha(alpha, duration, immediately);
}
std::shared_ptr<eng::Material> TopTileLayerMaterial() {
  // Returns a shared pointer, so the material stays alive while a caller holds it, and changes
  // made to it show wherever it is in use. It is null without the light engine.
  return QM2::light_eng ? QM2::light_eng->top_tile_layer : nullptr;
}
void SendPlayerLightMax(float lvl) {
  // The limit travels as a command to the player's script, not through the light engine like the
  // calls above.
  if (QM2::vizu_script) QM2::vizu_script->SendVizuCommand(VIZU_CMD::SET_LIGHT_MAX_LVL, lvl);
}

// ---- camera ----

void SetOuterboxLimits(int slot, float no_zoom, float width, float height, float zoom_allowance, float left,
                       float right, float bottom, float top, int follow) {
  if (QM2::camera_control)
    QM2::camera_control->SetOuterboxLimits(slot, no_zoom, width, height, zoom_allowance, left, right, bottom,
                                           top, follow);
}
void CameraRotate(float duration, float amount, float iterations, bool clockwise) {
  if (QM2::camera_control) QM2::camera_control->ActionRotate(duration, amount, iterations, clockwise);
}
void CameraShake(float duration, float intensity, int interval, int axis, bool player_shake) {
  if (QM2::camera_control)
    QM2::camera_control->ActionShake(duration, intensity, interval, axis, player_shake);
}
void ForceZoom(int zoom_level, float duration, float custom_zoom) {
  if (QM2::camera_control) QM2::camera_control->ForceZoom(zoom_level, duration, custom_zoom);
}

// ---- sound ----

void PlayMusic(const std::string& song_phrase) {
  if (QM2::sound_g) QM2::sound_g->PlayMusic(song_phrase);
}
void ManageUncommonSfxMemory(const std::string& packs, const std::string& solos, bool add_only) {
  if (QM2::sound_g) QM2::sound_g->ManageUncommonSfxMemory(packs, solos, add_only);
}
void StopAllLoopingAudio() {
  if (QM2::sound_g) QM2::sound_g->StopAllLoopingAudio();
}
void PlayCommonSfx(int slot, eng::Vec3 position, float volume, float pan, float pitch, float delay) {
  if (QM2::sound_g) QM2::sound_g->PlayCommonSfx(slot, position, volume, pan, pitch, delay);
}

// ---- particles ----

void CleanAllParticles() {
  if (QM2::p_g) QM2::p_g->CleanAllParticles();
}

void GenerateCustomParticles(Particle kind, eng::Vec3 position, int intensity, eng::Vec2 deviation,
                             ParticleDir dir, const std::string& color) {
  if (!QM2::p_g) return;
  using C = ParticleGenerator::C_PART;
  // COLOR_BITS is the fallback for any kind not named in this chain, so a new particle kind would
  // come out as colour bits until it gets its own arm.
  C c = kind == Particle::Q1_CLOUD                 ? C::Q1_CLOUD
        : kind == Particle::Q1_DEBRIS_RUBBLE_BIG   ? C::Q1_DEBRIS_RUBBLE_BIG
        : kind == Particle::Q1_DEBRIS_RUBBLE_SMALL ? C::Q1_DEBRIS_RUBBLE_SMALL
                                                   : C::COLOR_BITS;
  // Likewise, a direction other than these two is passed on as NONE.
  DIRECTION d = dir == ParticleDir::UP             ? DIRECTION::UP
                : dir == ParticleDir::LEFT_N_RIGHT ? DIRECTION::LEFT_N_RIGHT
                                                   : DIRECTION::NONE;
  // An empty colour text is turned into "no colour given", so the generator can tell it from a
  // colour that was really supplied.
  QM2::p_g->GenerateCustomParticles(c, position, intensity, deviation, d,
                                    color.empty() ? std::nullopt : std::optional<std::string>(color), false);
}

}  // namespace level
