#pragma once
// "MainBattle": the runner world with the two display runners' anchors, the HP bars and
// counters, the battle question board, and the sign and panel parents; and the battle's
// templates (award window, disconnect and notice panels, the runner effects).

namespace engine {
class Scene;
class SceneObject;
class Templates;
}  // namespace engine

namespace battle {
class BattleWordControlMgr;

void buildMainBattleScene(engine::Scene& scene);
void registerBattleMatchTemplates(engine::Templates& templates);
// The battle question board under a canvas, on the solo board's templates.
BattleWordControlMgr* buildBattleQuestionBoard(engine::SceneObject& canvas);
}  // namespace battle
