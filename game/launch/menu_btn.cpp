/*
 * Registers the panel field and the tap handler under their names.
 */
#include "game/launch/menu_btn.h"

REGISTER_BEHAVIOUR(menu_btn) {
  c.field("ChuuiObj", &menu_btn::ChuuiObj).method("onClickAct", &menu_btn::onClickAct);
}
