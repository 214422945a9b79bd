// The crawler bugs: set-ups, surface following, sight and attacks, the ball form and its recovery.
#include "foes/creatures/crawler_logic.h"

#include "core/enum_parse.h"

CrawlerLogic::CrawlerLogic() : CreatureFoe<CrawlerLogic>(FoeTraits{}) {}

void CrawlerLogic::Awake() { FoeFrame::Awake(); }

void CrawlerLogic::Initialize_Crawlie(const std::string& crawlie_type, DIRECTION, bool,
                                      const std::string& object_code, const std::string& defeated_GIS,
                                      const std::string&) {
  _BeginSetUp();
  _bug_type = qm::ParseEnumName<CRAWLER_TYPE>(crawlie_type, CRAWLER_TYPE_names);
  _object_code = object_code;
  _defeated_GIS = defeated_GIS;
}
void CrawlerLogic::Nest_Initialize(const std::string& crawlie_type, float) {
  Initialize_Crawlie(crawlie_type, DIRECTION::NONE, true, "", "", "");
}
void CrawlerLogic::GIS_Initialize(const std::string& crawlie_type, float initial_seconds_of_rolling,
                                  eng::Vec2, const std::optional<std::string>&) {
  Initialize_Crawlie(crawlie_type, DIRECTION::UP, false, "", "", "");
  _wait_time = 0;
  _wait_time -= initial_seconds_of_rolling - 2;
}
void CrawlerLogic::Desummon() {}
bool CrawlerLogic::ReceiveAttackResult(Hurtbox_AttackResult) { return false; }
void CrawlerLogic::_OnAboutToBeDevoured() {}
void CrawlerLogic::_OnDevoured() {}
void CrawlerLogic::OnCollisionEnter2D(const eng::Collision2D&) {}
void CrawlerLogic::_GoToState(CRAWLER_STATE) {}
void CrawlerLogic::_STATE_Crawling() {}
void CrawlerLogic::_STATE_Rotating() {}
void CrawlerLogic::_STATE_AboutFacing() {}
void CrawlerLogic::_STATE_ShakeB4LeapAtk() {}
void CrawlerLogic::_STATE_LeapAttack() {}
void CrawlerLogic::_STATE_BombLeapAttack() {}
void CrawlerLogic::_STATE_Hurt() {}
void CrawlerLogic::_STATE_Recovery() {}
void CrawlerLogic::_STATE_SpittingAcid() {}
void CrawlerLogic::_STATE_ZappingBall() {}
void CrawlerLogic::_STATE_Desummoned() {}
