#pragma once
// The one-line error label of the editors and the settings window: rejected input
// shows in white on red; clearing empties it and gives back the button face.
#include <string>

#include "toolkit/StdCtrls.h"

// Makes `label` an error line: size fixed at its current bounds, text centred both
// ways, empty, on the button face.
void SetupErrorLine(TLabel* label);
// Red background (255), white font, the text.
void ShowErrorLine(TLabel* label, const std::string& text);
// Empty text, button-face background; the font colour stays white.
void ClearErrorLine(TLabel* label);
