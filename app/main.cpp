// Program entry: settings, the application object, the twelve windows, the message loop.
#include "app/Main.h"
#include "config/Props.h"
#include "config/Texts.h"
#include "toolkit/Forms.h"

int main()
{
    try {
        LoadProps("vorn-props.txt");
        LoadTexts("");  // the built-in texts, until the language is applied
        Application->Initialize();
        Application->SetTitle("vorn");
        CreateApplicationForms();
        Application->Run();
    } catch (const std::exception& e) {
        Application->ShowException(e);
    } catch (...) {
        Application->HandleException();
    }
    return 0;
}
