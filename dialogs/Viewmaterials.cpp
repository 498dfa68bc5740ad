/*
 * Shows the materials either as a modeless manager or as a modal picker; the manage flag decides
 * whether the buttons appear and what a double click does. Pick puts the preselection into picked,
 * FormShow selects that row, and OKButtonClick overwrites the field with the choice that Pick then
 * returns. Adding and editing run through EditMaterialForm, which has to be given its material and
 * flags before it is shown.
 */
#include "dialogs/Viewmaterials.h"

#include "app/Main.h"
#include "dialogs/Editmaterial.h"
#include "dialogs/Viewmixtures.h"
#include "model/Material.h"
#include "toolkit/Dialogs.h"
#include "toolkit/core/Cp1250.h"

TViewMaterialsForm* ViewMaterialsForm = nullptr;

TViewMaterialsForm::TViewMaterialsForm(TComponent* owner)
    : TListWindowOf(owner, &GraphContext::materials, Cp1250("Zobrazit materiály"), 361, 170)
{
    MaterialsListBox = ListBox;
    MaterialsListBox->OnDblClick = [this](TObject* s) { MaterialsListBoxDblClick(s); };
}

TViewMaterialsForm::~TViewMaterialsForm() { DestroyComponents(); }

bool TViewMaterialsForm::MayDelete(std::size_t i)
{
    if (!At(i)->IsUsedByMixture())
        return true;
    ShowMessage(Cp1250("Tento materiál nelze odstarnit, protože je součástí směsi."));
    return false;
}

void TViewMaterialsForm::Forget(vorn::Material* material) { MaterialDeleted(material); }

void TViewMaterialsForm::FormShow(TObject* /*Sender*/)
{
    ShowManagerButtons(manage);
    RefreshList();
    if (picked) {
        for (std::size_t i = 0; i < ObjectCount(); ++i)
            if (ObjectAt(i) == picked) {
                Select(static_cast<int>(i));
                break;
            }
    }
}

void TViewMaterialsForm::AddButtonClick(TObject* /*Sender*/)
{
    if (!EditMaterialForm)
        return;
    EditMaterialForm->material = nullptr;
    EditMaterialForm->isNew = true;
    EditMaterialForm->modalAdd = true;
    if (EditMaterialForm->ShowModal() == mrOk) {
        RefreshList();
        Select(MaterialsListBox->Count() - 1);
    }
}

void TViewMaterialsForm::EditButtonClick(TObject* /*Sender*/)
{
    const int i = SelectedIndex();
    if (i < 0 || !EditMaterialForm)
        return;
    vorn::Material* m = At(static_cast<std::size_t>(i));
    EditMaterialForm->material = m;
    EditMaterialForm->isNew = (m == nullptr);
    EditMaterialForm->modalAdd = false;
    EditMaterialForm->ShowModal();
    // The dialog's result is not looked at, so the refresh, the reselection and the repaint also
    // follow a cancelled edit.
    RefreshList();
    Select(i);
    if (ViewMixturesForm)
        ViewMixturesForm->RefreshList();
    RepaintGraphs(context);
}

void TViewMaterialsForm::OKButtonClick(TObject* /*Sender*/)
{
    const int i = SelectedIndex();
    // Without a selected row the choice becomes null, even if Pick was given a preselection.
    picked = i < 0 ? nullptr : At(static_cast<std::size_t>(i));
    Close();
}

void TViewMaterialsForm::MaterialsListBoxDblClick(TObject* Sender)
{
    if (manage)
        EditButtonClick(Sender);
    else
        OKButtonClick(Sender);
}

vorn::Material* TViewMaterialsForm::Pick(vorn::Material* preselect)
{
    // One window serves both roles: an open manager steps aside for the picker and
    // comes back, with its buttons, afterwards.
    const bool managerOpen = Visible() && !Modal();
    if (managerOpen)
        Hide();
    // Both fields must be set before ShowModal, because FormShow reads them to choose the buttons
    // and the row.
    picked = preselect;
    manage = false;
    auto reopen = [this, managerOpen] {
        if (managerOpen) {
            manage = true;
            picked = nullptr;
            Show();
        }
    };
    try {
        ShowModal();
    } catch (...) {
        // An exception from the modal run must not leave the manager hidden or a stale
        // preselection behind, so the state is restored before rethrowing.
        picked = nullptr;
        reopen();
        throw;
    }
    // The choice is copied first, since the field is cleared here and again by reopen.
    vorn::Material* p = picked;
    picked = nullptr;
    reopen();
    return p;
}
