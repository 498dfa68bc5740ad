#pragma once
// Private to the toolkit: the test seam as the windows and dialogs see it.
#include <functional>
#include <string>

#include "toolkit/Testing.h"

namespace seam {
bool Active();
void Fail(const std::string& message);
// The next scripted answer of a ShowModal; false when there is none.
bool PopModal(std::function<void(TForm&)>& answer);
void NoteModal(TForm* form);
// Records the box and returns the scripted (or implied) answer.
int Box(Testing::MessageKind kind, const std::string& caption, const std::string& text, unsigned buttons);
bool File(const Testing::FileDialogRecord& record, std::string& path);
bool Color(TColor& color);
}  // namespace seam

// A message box, on screen or through the seam; returns mrOk, mrYes, mrNo or mrCancel.
int ShowBox(Testing::MessageKind kind, const std::string& caption, const std::string& text, unsigned buttons);
