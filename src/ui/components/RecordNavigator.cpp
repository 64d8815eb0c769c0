/*
 * Builds a row of tool buttons from a list of looks and ties each one to a command on the bound
 * dataset. A click goes to run, which checks the rule in allowed, carries the command out through
 * act inside the standard error box and then refreshes the buttons. The dataset's own signals lead
 * to the same refresh, so the buttons also follow changes made elsewhere. Without an open dataset
 * every button is disabled.
 */
#include "RecordNavigator.h"

#include "DataNavigator.h"
#include "StandardErrorBox.h"
#include "TreeImages.h"
#include "storage/Dataset.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace {

struct ButtonKind {
    const char* name;
    int image;
};

// Indexed directly by RecordNavigator::Button, so the rows must keep the enum's order: Post is 6
// and finds "NavPost" in the seventh row. A new button needs its row at the same position.
const ButtonKind Kinds[] = {
    {"NavFirst", TreeImages::First},     {"NavPrior", TreeImages::Prior},
    {"NavNext", TreeImages::Next},       {"NavLast", TreeImages::Last},
    {"NavInsert", TreeImages::Insert},   {"NavDelete", TreeImages::Delete},
    {"NavPost", TreeImages::Post},       {"NavCancel", TreeImages::Cancel},
    {"NavRefresh", TreeImages::Refresh},
};

// The record toolbar navigator's own rule for a command.
DataNavigator::Button commandOf(RecordNavigator::Button which) {
    switch (which) {
    case RecordNavigator::Insert:
        return DataNavigator::Insert;
    case RecordNavigator::Delete:
        return DataNavigator::Delete;
    case RecordNavigator::Post:
        return DataNavigator::Post;
    case RecordNavigator::Cancel:
        return DataNavigator::Cancel;
    // Refresh arrives here, and so would a move; allowed settles the four moves itself before it
    // asks for a command.
    default:
        return DataNavigator::Refresh;
    }
}

void act(Dataset& dataset, RecordNavigator::Button which) {
    switch (which) {
    case RecordNavigator::First:
        dataset.first();
        break;
    case RecordNavigator::Prior:
        dataset.prior();
        break;
    case RecordNavigator::Next:
        dataset.next();
        break;
    case RecordNavigator::Last:
        dataset.last();
        break;
    case RecordNavigator::Insert:
        dataset.insert();
        break;
    case RecordNavigator::Delete:
        dataset.remove();
        break;
    case RecordNavigator::Post:
        dataset.post();
        break;
    case RecordNavigator::Cancel:
        dataset.cancel();
        break;
    case RecordNavigator::Refresh:
        dataset.refresh();
        break;
    }
}

} // namespace

RecordNavigator::RecordNavigator(const QList<Look>& looks, QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const Look& look : looks) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(Kinds[look.button].name));
        button->setToolTip(look.hint);
        button->setIcon(TreeImages::icon(Kinds[look.button].image));
        button->setAutoRaise(true);
        const Button which = look.button;
        connect(button, &QToolButton::clicked, this, [this, which] { run(which); });
        layout->addWidget(button);
        buttons_.append({look.button, button});
    }
    layout->addStretch(1);
    // No dataset is bound yet, so this disables all the buttons.
    updateButtons();
}

QList<RecordNavigator::Look> RecordNavigator::moves() {
    return {{First, QStringLiteral("İlk Kayıt")},
            {Prior, QStringLiteral("Önceki Kayıt")},
            {Next, QStringLiteral("Sonraki Kayıt")},
            {Last, QStringLiteral("Son Kayıt")}};
}

void RecordNavigator::setDataset(Dataset* dataset) {
    // Without this the former dataset's signals would go on refreshing buttons that now belong to
    // another one.
    if (dataset_)
        disconnect(dataset_, nullptr, this, nullptr);
    dataset_ = dataset;
    if (dataset_) {
        connect(dataset_, &Dataset::stateChanged, this, &RecordNavigator::updateButtons);
        connect(dataset_, &Dataset::afterScroll, this, &RecordNavigator::updateButtons);
        connect(dataset_, &Dataset::dataChanged, this, &RecordNavigator::updateButtons);
    }
    // Needed for a null dataset too, which sends no signal that would disable the buttons.
    updateButtons();
}

QToolButton* RecordNavigator::button(Button which) const {
    for (const auto& [kind, button] : buttons_)
        if (kind == which)
            return button;
    return nullptr;
}

bool RecordNavigator::allowed(Button which) const {
    if (!dataset_ || !dataset_->isOpen())
        return false;
    switch (which) {
    case First:
    case Prior:
        return dataset_->recNo() > 0;
    case Next:
    case Last:
        // Rows count from 0: with 5 rows, next and last are enabled on rows 0 to 3 and disabled on
        // row 4. A negative row number, meaning no current row, disables them as well.
        return dataset_->recNo() >= 0 && dataset_->recNo() < dataset_->recordCount() - 1;
    default:
        return DataNavigator::allowed(dataset_, commandOf(which));
    }
}

void RecordNavigator::run(Button which) {
    // Callers can reach run without a click, so the rule is checked here again and a command not
    // allowed does nothing.
    if (!allowed(which))
        return;
    // The handler keeps its own guarded pointer, which turns null if the dataset is destroyed.
    QPointer<Dataset> dataset = dataset_;
    StandardErrorBox::run(window(), [dataset, which] {
        if (dataset)
            act(*dataset, which);
    });
    // Also reached after an error, once its box is closed.
    updateButtons();
}

void RecordNavigator::updateButtons() {
    for (const auto& [kind, button] : buttons_)
        button->setEnabled(allowed(kind));
}
