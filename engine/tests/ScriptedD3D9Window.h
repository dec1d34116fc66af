#pragma once
// The scripted Direct3D 9 window (ScriptedD3DWindow.h).
#include "ScriptedD3DWindow.h"
