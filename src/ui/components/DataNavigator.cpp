/*
 * Builds the toolbar's buttons from one table and drives them by one rule: allowed decides both
 * whether a button is enabled and whether run carries out its command. A new source, or a new
 * dataset in it, leads to watch, which moves the state and scroll connections over and refreshes
 * the buttons. Commands take the dataset from the source each time; watched_ serves only to drop
 * the old connections.
 */
#include "DataNavigator.h"

#include "StandardErrorBox.h"
#include "TreeImages.h"
#include "storage/DataSource.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace {

struct ButtonLook {
    const char* name;
    const char* hint;
    int image;
};

// Indexed by DataNavigator::Button, so the rows must keep the enum's order: Post is 3, and
// Looks[3] is NavPost.
const ButtonLook Looks[DataNavigator::ButtonCount] = {
    {"NavInsert", "Ekle", TreeImages::Insert},    {"NavDelete", "Sil", TreeImages::Delete},
    {"NavEdit", "Düzelt", TreeImages::Edit},      {"NavPost", "Kaydet", TreeImages::Post},
    {"NavCancel", "Geri Al", TreeImages::Cancel}, {"NavRefresh", "Yenile", TreeImages::Refresh},
};

} // namespace

DataNavigator::DataNavigator(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DBNavigator1"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int index = 0; index < ButtonCount; ++index) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(Looks[index].name));
        button->setToolTip(QString::fromUtf8(Looks[index].hint));
        button->setIcon(TreeImages::icon(Looks[index].image));
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, [this, index] { run(Button(index)); });
        layout->addWidget(button);
        buttons_[index] = button;
    }
    updateButtons();
}

void DataNavigator::setDataSource(DataSource* source) {
    // Without this the old source could still change what is watched, and setting the same source
    // twice would connect it twice.
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source_)
        connect(source_, &DataSource::datasetChanged, this, &DataNavigator::watch);
    // The signal tells only of later changes, so the dataset the source already has is taken up
    // here.
    watch(source_ ? source_->dataset() : nullptr);
}

void DataNavigator::watch(Dataset* dataset) {
    if (watched_)
        disconnect(watched_, nullptr, this, nullptr);
    watched_ = dataset;
    if (watched_) {
        connect(watched_, &Dataset::stateChanged, this, &DataNavigator::updateButtons);
        connect(watched_, &Dataset::afterScroll, this, &DataNavigator::updateButtons);
    }
    updateButtons();
}

// Nothing is allowed without an open dataset. An open, empty one that is not being edited offers
// only Insert and Refresh; during an edit only Post and Cancel are left.
bool DataNavigator::allowed(const Dataset* dataset, Button which) {
    if (!dataset || !dataset->isOpen())
        return false;
    const bool editing = dataset->isEditing();
    switch (which) {
    case Insert:
    case Refresh:
        return !editing;
    case Delete:
    case Edit:
        return !editing && !dataset->isEmpty();
    case Post:
    case Cancel:
        return editing;
    default:
        return false;
    }
}

void DataNavigator::updateButtons() {
    Dataset* dataset = source_ ? source_->dataset() : nullptr;
    for (int index = 0; index < ButtonCount; ++index)
        buttons_[index]->setEnabled(allowed(dataset, Button(index)));
}

void DataNavigator::run(Button which) {
    Dataset* dataset = source_ ? source_->dataset() : nullptr;
    // run can be called without a click on an enabled button, so the state is checked again here.
    if (!allowed(dataset, which))
        return;
    StandardErrorBox::run(window(), [dataset, which] {
        switch (which) {
        case Insert:
            dataset->insert();
            break;
        case Delete:
            dataset->remove();
            break;
        case Edit:
            dataset->edit();
            break;
        case Post:
            dataset->post();
            break;
        case Cancel:
            dataset->cancel();
            break;
        case Refresh:
            dataset->refresh();
            break;
        default:
            break;
        }
    });
    updateButtons();
}
