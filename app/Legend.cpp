/*
 * Shows the legend in a small window that stays on top. Its paint handler passes the shared
 * context and the main menu's check marks to PaintLegend, then fits the window to the size that
 * comes back. Until TMainForm has shared its context, painting does nothing.
 */
#include "app/Legend.h"

#include "app/Main.h"

TLegendForm* LegendForm = nullptr;

TLegendForm::TLegendForm(TComponent* owner) : TForm(owner)
{
    SetCaption("Legenda");
    SetBorderStyle(bsToolWindow);
    SetBorderIcons(0);
    SetFormStyle(fsStayOnTop);
    Font().SetName("MS Sans Serif");
    Font().SetHeight(-11);
    SetLeft(692);
    SetTop(159);
    SetClientWidth(292);
    SetClientHeight(8);
    LegendPaintBox = new TPaintBox(this);
    LegendPaintBox->SetAlign(alClient);
    LegendPaintBox->SetColor(clWhite);
    LegendPaintBox->OnPaint = [this](TObject* s) { LegendPaintBoxPaint(s); };
    OnCreate = [this](TObject* s) { FormCreate(s); };
    SetVisible(true);  // shown from its creation on
}

TLegendForm::~TLegendForm()
{
    DestroyComponents();
}

void TLegendForm::FormCreate(TObject*)
{
    SetDoubleBuffered(true);
}

void TLegendForm::DrawMaterialLine(vorn::Material* material)
{
    DrawLegendMaterialLine(LegendPaintBox->Canvas(), material);
}

void TLegendForm::LegendPaintBoxPaint(TObject*)
{
    if (!context || !context->materials || !MainForm)
        return;
    const TPoint size =
        PaintLegend(LegendPaintBox->Canvas(), context, MainForm->DielectricQuantities->Checked(),
                    MainForm->MixtureRelations->Checked(), MainForm->FrequencyDependencies->Checked(),
                    MainForm->ColeColeDiagram->Checked(), LegendPaintBox->Width(), LegendPaintBox->Height());
    // The size is known only after drawing. Setting it just when it differs lets the repaint that
    // follows a resize find the same size and stop, instead of resizing without end.
    if (ClientWidth() != size.x)
        SetClientWidth(size.x);
    if (ClientHeight() != size.y)
        SetClientHeight(size.y);
}
