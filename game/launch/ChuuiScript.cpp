/*
 * Hides the tapped panel but keeps the object, so it can be shown again.
 */
#include "game/launch/ChuuiScript.h"

#include "engine/core/log.h"

void ChuuiScript::onClickAct() {
  object().set_shown(false);
  log().info("chuuiおされたにゃー");
}

REGISTER_BEHAVIOUR(ChuuiScript) {
  c.method("onClickAct", &ChuuiScript::onClickAct);
}
