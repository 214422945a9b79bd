#pragma once
// The calls the level builder makes into the other subsystems' services, in one place. Each one
// reaches the service through the hub (QM2) and does nothing while that service is not in the
// scene; the services that are not built yet are marked where their call joins.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {
class Object;
class Transform;
class Collider2D;
class Material;
}  // namespace eng
class BoxLogic;

namespace level {

// ---- sorting layers and physics layers ----
int SortLayerFgTiles();
int SortLayerBgTiles();
int SortLayerBackParallax();
int SortLayerFrontParallax();
int GroundLayer();
void AddBoxCollider(eng::Object* o, eng::Vec2 size);

// ---- room change pieces of other subsystems ----
void SetAspectSpScale(bool on);                          // port: the GUI aspect fitter's NeedSetSpScale
void AspectAdjusterFilter(std::string_view level_name);  // port: the aspect adjuster
void CancelHazeScreen();                                 // effects: ScreenCoversLogic
void RaiseRefreshGuiCamera();                            // port: the event bus
void HideAllMapNames();                                  // ui: LevelNameLogic
void ForceQuitMapName(bool additional);  // ui: MapNameLogic (QM2::map_name / additional_map_name)
void SetVirtualControllerLevelName(std::string_view name);  // port: the on-screen controller
void EndVirtualControllerHints();
void CheckPadStickHidden();
void StartGuideIfNeeded(std::string_view level_name);  // port: the play guide
bool GuideChoiceMade();
std::vector<eng::Object*> CreateGuideTrigger(std::string_view level_name);
void ClearWaterRings();               // world: WaterLogic::colliders_with_circles
void ClearPipeNodes();                // world: PipeNodeLogic::pipes_array
void ResetWaterEffectSort();          // world: WaterLogic effect sort
void CleanSpawnHub();                 // physics_combat: ItemGenerator::CleanAllObjects
void CleanUpProjectilesAndPickups();  // physics_combat: ItemGenerator (the world-map group)
void WarmProjectiles(int count);      // physics_combat: ItemGenerator::SummonProjectile
void CleanAllParticles();             // effects: ParticleGenerator
void ReclaimAllJuice();               // effects: JuiceEngine
void PutSaveCircleDown();             // world: the scene's save point (QM2::services.save_point)
void DismissGameBoard();              // ui: GameBoardLogic
void CleanDirectorNames();            // script: empties the name map, "vizu" is the player
void RegisterDirectorName(const std::string& name, eng::Transform* t);
void PostSmallItemNotice(const std::string& text);           // ui: the message feed
eng::Object* NextJavelinPlatform();                          // player: its javelin platforms in turn
void DisableJavelinOWP(eng::Object* javelin, bool effects);  // world: MakeShiftOWPLogic
eng::Collider2D* LiftableCollider(BoxLogic* b);              // physics_combat: the liftable's box or circle

// ---- lighting (effects: LightEngine) ----
enum class Lighting { UNLIT, DIFFUSE };
void SetLighting(eng::Color ambient, eng::Color sun, Lighting mode, float intensity, bool save);
void DisableLightingEffects(bool disable);
void RecycleAllLights();
void SetTopTileLayerAlpha(float alpha, float duration, bool immediately);
std::shared_ptr<eng::Material> TopTileLayerMaterial();
void SendPlayerLightMax(float level);

// ---- camera (effects: CameraLogic) ----
void SetOuterboxLimits(int slot, float no_zoom, float width, float height, float zoom_allowance, float left,
                       float right, float bottom, float top, int follow);
void CameraRotate(float duration, float amount, float iterations, bool clockwise);
void CameraShake(float duration, float intensity, int interval, int axis, bool player_shake);
void ForceZoom(int zoom_level, float duration, float custom_zoom);

// ---- sound (effects: SoundGenerator) ----
void PlayMusic(const std::string& song_phrase);
void ManageUncommonSfxMemory(const std::string& packs, const std::string& solos, bool add_only);
void StopAllLoopingAudio();
void PlayCommonSfx(int slot, eng::Vec3 position, float volume, float pan, float pitch, float delay);

// ---- particles (effects: ParticleGenerator) ----
enum class Particle { Q1_CLOUD, Q1_DEBRIS_RUBBLE_BIG, Q1_DEBRIS_RUBBLE_SMALL, COLOR_BITS };
enum class ParticleDir { NONE, UP, LEFT_N_RIGHT };
void GenerateCustomParticles(Particle kind, eng::Vec3 position, int intensity, eng::Vec2 deviation,
                             ParticleDir dir, const std::string& color);

}  // namespace level
