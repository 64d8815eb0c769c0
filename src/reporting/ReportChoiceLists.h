#pragma once

#include <QString>

#include <optional>
#include <vector>

class TFrZData;

// One entry of a list the report window offers: the number it stands for (0
// for the first entry, which names none) and the text the list shows.
struct ChoiceListItem {
    int number = 0;
    QString text;
};

// The probe and tour lists of the report window, built from VARDELON and TUR as
// the operator sees them. The text of the chosen entry is what the report's
// header prints, so the window and the command line take it from here alike.
class ReportChoiceLists {
public:
    // "Hepsi..." (0), then "SNO ; AD" of each probe in number order.
    static std::vector<ChoiceListItem> probes(TFrZData& data);
    // "Seçiniz..." (0), then "TURNO ; AD" of each tour in number order.
    static std::vector<ChoiceListItem> tours(TFrZData& data);

    // The entry standing for `number`; none when the list has no such entry.
    static std::optional<ChoiceListItem> find(const std::vector<ChoiceListItem>& items, int number);
    // An entry's text: "7 ; Depo".
    static QString itemText(int number, const QString& name);

    static QString everyProbeText() { return QStringLiteral("Hepsi..."); }
    static QString noTourText() { return QStringLiteral("Seçiniz..."); }
};
