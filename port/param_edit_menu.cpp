/*
 * Edits the polygon hit shapes of the player while the game runs. Start hangs the menu under the
 * player, collects the shapes and sets ready_, without which stepping and editing do nothing.
 * Selecting a shape rebuilds one row per point and redraws the outline. A button press changes the
 * row's own value first, then passes the whole point to OnChangeColliderVert, which writes it into
 * the shape and redraws.
 */
#include "port/param_edit_menu.h"

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/numtext.h"
#include "engine/physics/collider2d.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/rich_text.h"

void PolygonColliderDrawer::CreateNewLine(const std::vector<eng::Vec2>& coords) {
  if (!lineRenderer) {
    // Made once and reused for each later shape. Local space lets the line follow its object,
    // which Redraw places, and the loop joins the last point to the first, so the points need no
    // repeated end.
    lineRenderer = object()->AddComponent<eng::LineRenderer>();
    lineRenderer->SetUseWorldSpace(false);
    lineRenderer->SetLoop(true);
    lineRenderer->SetStartWidth(0.1f);
    lineRenderer->SetEndWidth(0.1f);
  }
  lineCoords.clear();
  for (const eng::Vec2& p : coords) lineCoords.push_back({p.x, p.y, 0});
  lineRenderer->SetPositions(lineCoords);
}

void PolygonColliderDrawer::SetCoordination(int index, eng::Vec2 pos) {
  // The list is empty until CreateNewLine has run, so until then every index is refused.
  if (index < 0 || index >= static_cast<int>(lineCoords.size())) {
    eng::Log::Error("PolygonColiderEdit : index out of range", "PolygonColliderDrawer");
    return;
  }
  lineCoords[static_cast<size_t>(index)] = {pos.x, pos.y, 0};
  if (lineRenderer) lineRenderer->SetPositions(lineCoords);
}

// The row's value is the starting point of the step, not the shape's current point: with 0.5 and
// the default delta, up gives 0.6 and down 0.4. RebuildRows must therefore have filled it from the
// path.
void VertexValueChanger::ChangeXValue(bool up) {
  value.x += up ? changeDelta : -changeDelta;
  if (editMenu) editMenu->OnChangeColliderVert(index, value);
  UpdateText();
}

void VertexValueChanger::ChangeYValue(bool up) {
  value.y += up ? changeDelta : -changeDelta;
  if (editMenu) editMenu->OnChangeColliderVert(index, value);
  UpdateText();
}

void VertexValueChanger::UpdateText() {
  if (vertIndex) vertIndex->SetText(std::to_string(index));
  // The game's default number text: seven significant digits, "." whatever the locale.
  if (xValueText) xValueText->SetText(eng::FormatFloat(value.x));
  if (yValueText) yValueText->SetText(eng::FormatFloat(value.y));
}

void ParamEditMenu::Start() {
  eng::Engine& e = eng::engine();
  vizu = nullptr;
  // The search does not stop at the first hit, so with several matching objects the last one found
  // is used.
  for (eng::Object* o : e.FindObjectsWithTag("Player"))
    if (o->layer() == playerLayer) vizu = o;
  if (!vizu) {
    eng::Log::Error("No Player(VizuOne) Detected", "ParamEditMenu");
    return;
  }
  // Parented to the player and set to its origin, so that the local positions of the player's
  // children can be used unchanged for the line in Redraw.
  transform().SetParent(&vizu->transform(), false);
  transform().SetLocalPosition({0, 0, 0});
  colliders.clear();
  colliderNames.clear();
  for (size_t i = 0; i < vizu->transform().childCount(); ++i) {
    eng::Object* child = vizu->transform().GetChild(i)->object();
    // Looks at direct children only; deeper hit shapes are not listed.
    if (child->layer() != hitBoxLayer) continue;
    if (auto* shape = child->GetComponent<eng::PolygonCollider2D>()) {
      // Shape and name are added together, because colliderIndex is used for both lists.
      colliders.push_back(shape);
      colliderNames.push_back(child->name());
    }
  }
  if (colliders.empty()) {
    eng::Log::Error("No Collider Detected", "ParamEditMenu");
    return;
  }
  drawerObject = e.CreateObject("lineRenderer", &transform());
  drawer = drawerObject->AddComponent<PolygonColliderDrawer>();
  // Set only once there is at least one shape and a drawer. RebuildRows and Redraw rely on both
  // without checking.
  ready_ = true;
  RebuildRows();
  Redraw();
}

void ParamEditMenu::IncreaseColliderIndex() {
  if (!ready_) return;
  // Wraps around: with 3 shapes, 2 goes to 0, and DecreaseColliderIndex takes 0 back to 2. The
  // list is not empty here, so the remainder is defined.
  colliderIndex = (colliderIndex + 1) % static_cast<int>(colliders.size());
  RebuildRows();
  Redraw();
}

void ParamEditMenu::DecreaseColliderIndex() {
  if (!ready_) return;
  colliderIndex = colliderIndex == 0 ? static_cast<int>(colliders.size()) - 1 : colliderIndex - 1;
  RebuildRows();
  Redraw();
}

void ParamEditMenu::OnChangeColliderVert(int index, eng::Vec2 value) {
  if (!ready_) return;
  eng::PolygonCollider2D* shape = colliders[static_cast<size_t>(colliderIndex)];
  // Works on a copy and sets the whole path back. The rows are not rebuilt, so the row whose
  // button was pressed survives the call and updates its own text afterwards.
  std::vector<eng::Vec2> path = shape->GetPath(0);
  if (index < 0 || index >= static_cast<int>(path.size())) {
    eng::Log::Error("PolygonColiderEdit : index out of range", "ParamEditMenu");
    return;
  }
  path[static_cast<size_t>(index)] = value;
  shape->SetPath(0, path);
  Redraw();
}

void ParamEditMenu::OnClose() { eng::engine().Destroy(object()); }

void ParamEditMenu::RebuildRows() {
  eng::Engine& e = eng::engine();
  // Shapes can differ in their number of points, so the rows are made anew for each selection.
  for (eng::Object* row : vertChangerInstances) e.Destroy(row);
  vertChangerInstances.clear();
  eng::Object* parent = vertChangerParent ? vertChangerParent : object();
  const std::vector<eng::Vec2>& path = colliders[static_cast<size_t>(colliderIndex)]->GetPath(0);
  for (size_t i = 0; i < path.size(); ++i) {
    VertexValueChanger* changer = nullptr;
    if (vertChanger) {
      changer = vertChanger(parent, static_cast<int>(i));
      if (!changer) throw std::runtime_error("ParamEditMenu: the point-row template made no row");
    } else {
      eng::Object* bare = e.CreateObject("VertexValueChanger", &parent->transform());
      changer = bare->AddComponent<VertexValueChanger>();
      changer->vertIndex = e.CreateObject("VertIndex", &bare->transform())->AddComponent<eng::RichText>();
      changer->xValueText = e.CreateObject("XValue", &bare->transform())->AddComponent<eng::RichText>();
      changer->yValueText = e.CreateObject("YValue", &bare->transform())->AddComponent<eng::RichText>();
    }
    eng::Object* row = changer->object();
    // These three must be set before UpdateText, which shows index and value, and before a button
    // is used, which reports to editMenu.
    changer->editMenu = this;
    changer->index = static_cast<int>(i);
    changer->value = path[i];
    row->SetActive(true);
    changer->UpdateText();
    vertChangerInstances.push_back(row);
  }
}

void ParamEditMenu::Redraw() {
  eng::PolygonCollider2D* shape = colliders[static_cast<size_t>(colliderIndex)];
  const eng::Vec3 local = shape->transform().localPosition();
  // Path points are relative to the shape's position plus its offset, so the line's object goes
  // there: position (1, 2) with offset (0.5, 0) gives (1.5, 2). The small z keeps the line off the
  // shape's plane.
  drawerObject->transform().SetLocalPosition(
      {local.x + shape->offset().x, local.y + shape->offset().y, -0.01f});
  drawer->CreateNewLine(shape->GetPath(0));
  if (colliderNameDisplay) colliderNameDisplay->SetText(colliderNames[static_cast<size_t>(colliderIndex)]);
}
