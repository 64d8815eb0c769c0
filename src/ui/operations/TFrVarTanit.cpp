/*
 * Adds two probe operations to a table window of probe numbers and names. Both buttons go through
 * talkToProbe, which locks them and opens the link for one run. Reading passes the probe's number
 * to showProbeRow, which looks for it in the table; teaching sends the number savedNumber takes
 * from the current row. Each run replaces result_.
 */
#include "TFrVarTanit.h"

#include "WindowProbeLink.h"
#include "definitions/ProbeDefinitions.h"
#include "operations/ProbeNumberReading.h"
#include "operations/ProbeNumberSetting.h"
#include "storage/Dataset.h"
#include "ui/components/DatasetFieldEdit.h"
#include "ui/components/DatasetGrid.h"
#include "ui/components/NamedControls.h"
#include "ui/components/StandardErrorBox.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {

const QString NumberField = QStringLiteral("SNO");

} // namespace

TFrVarTanit::TFrVarTanit(QWidget* parent)
    : TFrGuzergah(parent, Layout{QStringLiteral("Vardelon Tanımları"), QStringLiteral("VARDELON"),
                                 NumberField, QStringLiteral("İsim :"), QStringLiteral("İsim")}),
      ownPrompt_(this), prompt_(&ownPrompt_) {
    setObjectName(QStringLiteral("FrVarTanit"));
    nameEdit()->setMaxLength(ProbeDefinitions::NameLength);
    auto* buttons = new QWidget(this);
    auto* buttonsLayout = new QHBoxLayout(buttons);
    buttonsLayout->setContentsMargins(0, 0, 0, 0);
    BtnOgret = NamedControls::button("BtnOgret", QStringLiteral("Öğret"), buttons);
    BtnOku = NamedControls::button("BtnOku", QStringLiteral("Oku"), buttons);
    buttonsLayout->addWidget(BtnOgret);
    buttonsLayout->addWidget(BtnOku);
    addBesideEdits(buttons);
    connect(BtnOgret, &QPushButton::clicked, this, &TFrVarTanit::BtnOgretClick);
    connect(BtnOku, &QPushButton::clicked, this, &TFrVarTanit::BtnOkuClick);
}

void TFrVarTanit::talkToProbe(const std::function<void(ProbeExchange&)>& work) {
    BtnOgret->setEnabled(false);
    BtnOku->setEnabled(false);
    StandardErrorBox::run(this, [&] {
        // Without a workspace the port is null, and WithWindowProbeLink then uses a serial port of
        // its own.
        WithWindowProbeLink(usbLink(), workspace() ? workspace()->serialPort() : nullptr, *prompt_,
                            work);
    });
    BtnOgret->setEnabled(true);
    BtnOku->setEnabled(true);
}

void TFrVarTanit::BtnOkuClick() {
    result_ = ProbeNumberResult();
    talkToProbe([this](ProbeExchange& link) {
        ProbeNumberReading reading(*prompt_);
        reading.setOnRead([this](int number) { showProbeRow(number); });
        result_ = reading.run(link);
    });
}

void TFrVarTanit::BtnOgretClick() {
    result_ = ProbeNumberResult();
    // Taken before the link is opened, so the run keeps the number that was current at the click.
    // An empty value is passed on to ProbeNumberSetting as it is.
    const std::optional<qint64> number = savedNumber();
    talkToProbe([this, number](ProbeExchange& link) {
        result_ = ProbeNumberSetting(*prompt_).run(link, number);
    });
}

// A row being typed or changed is not yet the probe's row: its number may still
// change or be refused by the database.
std::optional<qint64> TFrVarTanit::savedNumber() const {
    const Dataset* rows = table();
    if (!rows->isOpen() || rows->state() != Dataset::State::Browse || rows->isEmpty() ||
        rows->recNo() < 0)
        return std::nullopt;
    const QVariant number = rows->fieldValue(NumberField);
    // A null would turn into 0 in toLongLong and pass for a real number.
    if (number.isNull())
        return std::nullopt;
    return number.toLongLong();
}

void TFrVarTanit::showProbeRow(int number) {
    Dataset* rows = table();
    for (int row = 0; rows->isOpen() && row < rows->recordCount(); ++row) {
        // toInt gives 0 for a null too, so without the second test a probe numbered 0 would match
        // a row that has no number.
        if (rows->value(row, NumberField).toInt() == number &&
            !rows->value(row, NumberField).isNull()) {
            rows->setRecNo(row);
            break;
        }
    }
    // The list gets the focus even when no row matched; the current row is then left where it was.
    grid()->setFocus();
}
