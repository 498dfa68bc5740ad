#pragma once
// The main window: menu, the two mode switches, painting of the graphs, the
// cursor read-out and the import of measured values. Owns the material and
// mixture lists and the five axes.
#include <string>
#include <vector>

#include "model/GraphContext.h"
#include "toolkit/Controls.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Forms.h"
#include "toolkit/Menus.h"
#include "toolkit/StdCtrls.h"

namespace vorn {
class GraphLine;
}

class TMainForm : public TForm {
public:
    explicit TMainForm(TComponent* owner = nullptr);
    ~TMainForm() override;

    TMainMenu* Menu = nullptr;
    TMenuItem* MainMenu = nullptr;
    TMenuItem* ExportValues = nullptr;
    TMenuItem* N2 = nullptr;
    TMenuItem* Quit = nullptr;
    TMenuItem* SimulationMenu = nullptr;
    TMenuItem* DielectricQuantities = nullptr;  // checked: material mode
    TMenuItem* MixtureRelations = nullptr;      // checked: mixture mode
    TMenuItem* ViewMenu = nullptr;
    TMenuItem* FrequencyDependencies = nullptr;  // checked: frequency view
    TMenuItem* ColeColeDiagram = nullptr;        // checked: Cole-Cole view
    TMenuItem* MaterialsMenu = nullptr;
    TMenuItem* AddMaterial = nullptr;
    TMenuItem* EditMaterial = nullptr;
    TMenuItem* RemoveAllMaterials = nullptr;
    TMenuItem* MixturesMenu = nullptr;  // enabled only in mixture mode
    TMenuItem* AddMixture = nullptr;
    TMenuItem* EditMixture = nullptr;
    TMenuItem* RemoveAllMixtures = nullptr;
    TMenuItem* N1 = nullptr;
    TMenuItem* AddMeasuredMixture = nullptr;
    TMenuItem* SettingsMenu = nullptr;
    TMenuItem* PercentageComputation = nullptr;
    TMenuItem* ViewCursors = nullptr;  // checked: cursor window and crosses on
    TMenuItem* ViewSettings = nullptr;
    TMenuItem* HelpMenu = nullptr;
    TMenuItem* About = nullptr;

    // The three cursor crosses (1 e' or the Cole-Cole point, 2 e'', 3 tg d).
    TLabel* HorCrossLabel1 = nullptr;
    TLabel* HorCrossLabel2 = nullptr;
    TLabel* HorCrossLabel3 = nullptr;
    TLabel* VerCrossLabel1 = nullptr;
    TLabel* VerCrossLabel2 = nullptr;
    TLabel* VerCrossLabel3 = nullptr;

    TOpenDialog* OpenDialog = nullptr;
    TSaveDialog* ExportValuesDialog = nullptr;

    // Window events.
    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormPaint(TObject* Sender);
    void FormResize(TObject* Sender);
    void FormMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void FormMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void FormDestroy(TObject* Sender);

    // Menu commands.
    void ExportValuesClick(TObject* Sender);
    void QuitClick(TObject* Sender);
    void DielectricQuantitiesClick(TObject* Sender);
    void MixtureRelationsClick(TObject* Sender);
    void FrequencyDependenciesClick(TObject* Sender);
    void ColeColeDiagramClick(TObject* Sender);
    void AddMaterialClick(TObject* Sender);
    void EditMaterialClick(TObject* Sender);
    void RemoveAllMaterialsClick(TObject* Sender);
    void AddMixtureClick(TObject* Sender);
    void EditMixtureClick(TObject* Sender);
    void RemoveAllMixturesClick(TObject* Sender);
    void AddMeasuredMixtureClick(TObject* Sender);
    void PercentageComputationClick(TObject* Sender);
    void ViewCursorsClick(TObject* Sender);
    void ViewSettingsClick(TObject* Sender);
    void AboutClick(TObject* Sender);

    // Deletes every mixture.
    void DeleteMixtures();
    // Deletes every material no computed mixture uses; a notice when some stayed.
    void DeleteFreeMaterials();

    // Reads a measured-value file into three new arrays (new double[n]); returns n.
    // With n = 0 the arrays are null.
    int ReadMeasuredValues(const std::string& fileName, double*& frequencies, double*& epsilon1Values,
                           double*& epsilon2Values);

    // Text of the frequency and Cole-Cole e' read-outs: "%.2e" from 1e6 up, else two decimals.
    std::string FormatReadout(double value);

    GraphContext context;

    // For the tests: the axes and the lists.
    vorn::Axis* Axis(int index) const { return axes[index]; }
    MaterialList& Materials() { return materials; }
    MixtureList& Mixtures() { return mixtures; }
    bool Ready() const { return ready; }
    // Number of paints that reached the drawing (FormPaint while ready).
    int paintCount = 0;

private:
    void CreateAxes();
    void DeleteAxes();
    void ShareContext();
    void RefreshListWindows();
    void DrawAxes();
    void DrawAxisNames();
    void CreateMenu();
    void CreateCrosses();
    void PlaceCross(int n, int x, int y);
    void HideCross(int n);
    // One quantity of the frequency view: the edit and cross n from the line at f.
    void ReadQuantity(vorn::GraphLine* line, bool shown, bool read, double f, int x, TEdit* edit, int n);
    void ReadColeCole(int mouseX, vorn::GraphLine* cole, vorn::GraphLine* epsilon1, bool shown, bool read);
    TLabel* HorCross(int n) const;
    TLabel* VerCross(int n) const;

    bool ready = false;
    bool shuttingDown = false;
    bool inResize = false;
    vorn::Axis* axes[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    MaterialList materials;
    MixtureList mixtures;
};

extern TMainForm* MainForm;

// Repaints the main window and then the legend, at once. The argument is not used.
void RepaintGraphs(GraphContext* context);
// While one lives, RepaintGraphs only notes that a repaint is due; the last
// to go makes it. For changes the user cannot see one by one (a window
// setting its controls while it comes up).
class RepaintFold {
public:
    RepaintFold();
    ~RepaintFold();
    RepaintFold(const RepaintFold&) = delete;
    RepaintFold& operator=(const RepaintFold&) = delete;
};
// The material is an element of the context's material list.
bool ContainsMaterial(GraphContext* context, vorn::Material* material);

// Creates the twelve windows of the program in start-up order (the main window
// first, then the legend, the settings, the editors, the lists and the rest).
void CreateApplicationForms();
