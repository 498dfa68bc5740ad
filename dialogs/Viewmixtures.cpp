/*
 * Lists the mixtures and sends each edit to the dialog that fits its kind: measured ones to
 * EditMeasuredMixtureForm, the others to EditMixtureForm. After a dialog closes, the graphs are
 * repainted.
 */
#include "dialogs/Viewmixtures.h"

#include "app/Main.h"
#include "dialogs/Editmeasuredmixture.h"
#include "dialogs/Editmixture.h"
#include "model/Mixture.h"
#include "toolkit/core/Cp1250.h"

TViewMixturesForm* ViewMixturesForm = nullptr;

TViewMixturesForm::TViewMixturesForm(TComponent* owner)
    : TListWindowOf(owner, &GraphContext::mixtures, Cp1250("Zobrazit směsi"), 349, 171)
{
    MixturesListBox = ListBox;
    MixturesListBox->OnDblClick = [this](TObject* s) { MixturesListBoxDblClick(s); };
}

TViewMixturesForm::~TViewMixturesForm() { DestroyComponents(); }

void TViewMixturesForm::AddButtonClick(TObject* /*Sender*/)
{
    if (!EditMixtureForm)
        return;
    // A null mixture stands for a new one; it is set before ShowModal so that nothing of an
    // earlier edit is shown.
    EditMixtureForm->SetMixture(nullptr);
    EditMixtureForm->modalAdd = true;
    if (EditMixtureForm->ShowModal() == mrOk) {
        RefreshList();
        Select(MixturesListBox->Count() - 1);
    }
    RepaintGraphs(context);
}

void TViewMixturesForm::EditButtonClick(TObject* /*Sender*/)
{
    const int i = SelectedIndex();
    if (i < 0)
        return;
    vorn::Mixture* m = At(static_cast<std::size_t>(i));
    if (m->measured) {
        if (EditMeasuredMixtureForm) {
            EditMeasuredMixtureForm->mixture = m;
            EditMeasuredMixtureForm->ShowModal();
        }
    } else if (EditMixtureForm) {
        EditMixtureForm->SetMixture(m);
        EditMixtureForm->modalAdd = false;
        EditMixtureForm->ShowModal();
    }
    // Runs whichever dialog was shown, and whatever it returned; the row index is kept from before
    // the refresh to restore the selection.
    RefreshList();
    Select(i);
    RepaintGraphs(context);
}

void TViewMixturesForm::MixturesListBoxDblClick(TObject* Sender) { EditButtonClick(Sender); }
