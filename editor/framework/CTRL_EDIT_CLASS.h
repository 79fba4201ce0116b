#pragma once
// The common base of the numeric edit and the text edit; it adds nothing to the control base.

#include "editor/framework/CTRL_CLASS.h"

class CTRL_EDIT_CLASS : public CTRL_CLASS {};
