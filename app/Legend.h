#pragma once
// The legend window: what the main window draws, one line per material or
// mixture with the curve colours; sized to its content on every paint.
#include "model/GraphContext.h"
#include "toolkit/Controls.h"
#include "toolkit/Forms.h"

class TLegendForm : public TForm {
public:
    explicit TLegendForm(TComponent* owner = nullptr);
    ~TLegendForm() override;

    TPaintBox* LegendPaintBox = nullptr;

    void FormCreate(TObject* Sender);
    void LegendPaintBoxPaint(TObject* Sender);
    // The material's name and parameters at the pen position; nothing for null.
    void DrawMaterialLine(vorn::Material* material);

    void ShareContext(GraphContext* c) { context = c; }

    GraphContext* context = nullptr;

};

extern TLegendForm* LegendForm;

// The legend's content on a canvas of paintWidth x paintHeight: the lines of the
// context's lists for the given modes (the check marks of the main menu). Returns
// the client size the window takes (width, height + 1). The context and its
// material list must exist.
TPoint PaintLegend(TCanvas& canvas, GraphContext* context, bool materialMode, bool mixtureMode,
                   bool frequencyView, bool coleView, int paintWidth, int paintHeight);
// A material's name and parameters at the pen position; nothing for null.
void DrawLegendMaterialLine(TCanvas& canvas, const vorn::Material* material);
