#include "dialogs/Viewmixtures.h"

#include "app/Main.h"
#include "dialogs/Editmeasuredmixture.h"
#include "dialogs/Editmixture.h"
#include "model/Mixture.h"

TViewMixturesForm* ViewMixturesForm = nullptr;

namespace {
MixtureList* Mixtures(GraphContext* context) { return context ? context->mixtures : nullptr; }
}  // namespace

TViewMixturesForm::TViewMixturesForm(TComponent* owner) : TListWindow(owner, "Zobrazit sm\xECsi", 349, 171)
{
    MixturesListBox = ListBox;
    OnShow = [this](TObject* s) { FormShow(s); };
    MixturesListBox->OnDblClick = [this](TObject* s) { MixturesListBoxDblClick(s); };
    AddButton->OnClick = [this](TObject* s) { AddButtonClick(s); };
    EditButton->OnClick = [this](TObject* s) { EditButtonClick(s); };
    RemoveButton->OnClick = [this](TObject* s) { RemoveButtonClick(s); };
    UpButton->OnClick = [this](TObject* s) { UpButtonClick(s); };
    DownButton->OnClick = [this](TObject* s) { DownButtonClick(s); };
    OKButton->OnClick = [this](TObject* s) { OKButtonClick(s); };
}

TViewMixturesForm::~TViewMixturesForm() { DestroyComponents(); }

std::size_t TViewMixturesForm::ObjectCount() const
{
    const MixtureList* list = Mixtures(context);
    return list ? list->size() : 0;
}

void* TViewMixturesForm::ObjectAt(std::size_t i) const { return Mixtures(context)->at(i); }

std::string TViewMixturesForm::ObjectText(std::size_t i) const { return Mixtures(context)->at(i)->ListText(); }

void TViewMixturesForm::SwapObjects(std::size_t i)
{
    MixtureList& list = *Mixtures(context);
    std::swap(list.at(i), list.at(i + 1));
}

void TViewMixturesForm::DeleteObject(std::size_t i)
{
    MixtureList& list = *Mixtures(context);
    vorn::Mixture* m = list.at(i);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    ForgetEntry(m);
    delete m;
}

void TViewMixturesForm::FormShow(TObject* /*Sender*/) { RefreshList(); }

void TViewMixturesForm::AddButtonClick(TObject* /*Sender*/)
{
    if (!EditMixtureForm)
        return;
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
    vorn::Mixture* m = Mixtures(context)->at(static_cast<std::size_t>(i));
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
    RefreshList();
    Select(i);
    RepaintGraphs(context);
}

void TViewMixturesForm::RemoveButtonClick(TObject* /*Sender*/)
{
    const int i = SelectedIndex();
    if (i < 0)
        return;
    DeleteObject(static_cast<std::size_t>(i));
    RefreshList();
    SelectOrLast(i);
    RepaintGraphs(context);
}

void TViewMixturesForm::UpButtonClick(TObject* /*Sender*/) { MoveSelectedUp(); }

void TViewMixturesForm::DownButtonClick(TObject* /*Sender*/) { MoveSelectedDown(); }

void TViewMixturesForm::OKButtonClick(TObject* /*Sender*/) { Close(); }

void TViewMixturesForm::MixturesListBoxDblClick(TObject* Sender) { EditButtonClick(Sender); }
