#pragma once
// Everything of the class library at once.
#include "toolkit/Controls.h"
#include "toolkit/Dialogs.h"
#include "toolkit/FileSearch.h"
#include "toolkit/Forms.h"
#include "toolkit/Menus.h"
#include "toolkit/StdCtrls.h"
#include "toolkit/core/Canvas.h"
#include "toolkit/core/Cp1250.h"
#include "toolkit/core/SysUtils.h"
