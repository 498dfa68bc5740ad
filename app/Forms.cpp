/*
 * Creates the program's windows in one fixed order and stores each in its global pointer. The main
 * window comes first, and its OnShow handler later hands the shared context to those that need it;
 * the legend, visible from its constructor on, paints nothing until then.
 */
#include "app/Color.h"
#include "app/Cursor.h"
#include "app/Legend.h"
#include "app/Main.h"
#include "dialogs/Database.h"
#include "dialogs/Editmaterial.h"
#include "dialogs/Editmeasuredmixture.h"
#include "dialogs/Editmixture.h"
#include "dialogs/Percentage.h"
#include "dialogs/Settings.h"
#include "dialogs/Viewmaterials.h"
#include "dialogs/Viewmixtures.h"

void CreateApplicationForms()
{
    // The first window made becomes the application's main window.
    Application->CreateForm(MainForm);
    Application->CreateForm(LegendForm);
    Application->CreateForm(SettingsForm);
    Application->CreateForm(EditMaterialForm);
    Application->CreateForm(EditMixtureForm);
    Application->CreateForm(EditMeasuredMixtureForm);
    Application->CreateForm(ViewMaterialsForm);
    Application->CreateForm(ViewMixturesForm);
    Application->CreateForm(DatabaseForm);
    Application->CreateForm(ColorForm);
    Application->CreateForm(CursorForm);
    Application->CreateForm(PercentageForm);
}
