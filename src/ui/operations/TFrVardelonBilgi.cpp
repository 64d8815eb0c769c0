/*
 * Shows what a probe tells about itself as lines in a read-only memo. A click on the button runs
 * ProbeInformation over the link, and a succeeded result replaces the memo's text. The button is
 * disabled for the length of the run.
 */
#include "TFrVardelonBilgi.h"

#include "operations/ProbeInformation.h"
#include "ui/components/NamedControls.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr QSize MemoSize{360, 120};

} // namespace

TFrVardelonBilgi::TFrVardelonBilgi(QWidget* parent) : ProbeDialog(parent) {
    setObjectName(QStringLiteral("FrVardelonBilgi"));
    setWindowTitle(QStringLiteral("Vardelon Bilgisi"));
    auto* layout = new QVBoxLayout(this);
    Label1 = NamedControls::label(
        "Label1", QStringLiteral("Vardelon'i Yuva'ya yerleştirip \"Oku\" yu tıklayınız."), this);
    layout->addWidget(Label1);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFixedSize(MemoSize);
    layout->addWidget(Memo1);
    PicEpromOku = NamedControls::button("PicEpromOku", QStringLiteral("Oku"), this);
    layout->addWidget(PicEpromOku, 0, Qt::AlignHCenter);
    // Ties the dialog to the size its layout asks for, so the operator cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(PicEpromOku, &QPushButton::clicked, this, &TFrVardelonBilgi::PicEpromOkuClick);
}

void TFrVardelonBilgi::PicEpromOkuClick() {
    PicEpromOku->setEnabled(false);
    runOnLink([this](ProbeExchange& link) {
        const ProbeInformationResult result = ProbeInformation(prompt()).run(link);
        // Leaves before the memo is cleared, so a failed reading keeps the lines of the last good
        // one on display.
        if (!result.succeeded())
            return;
        Memo1->clear();
        for (const QString& line : result.lines)
            Memo1->appendPlainText(line);
    });
    PicEpromOku->setEnabled(true);
}
