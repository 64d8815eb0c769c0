/*
 * Finds the picture for an image number and keeps it for later calls. A number is first looked up
 * among the drawn pictograms; one not listed there goes to the style's icons, and one unknown to
 * both gets a null icon. The list of all pictures is built through the same lookup, so it fills
 * and shares the same cache.
 */
#include "TreeImages.h"

#include "Pictograms.h"

#include <QApplication>
#include <QHash>
#include <QStyle>

#include <optional>

namespace {

QIcon standard(QStyle::StandardPixmap pixmap) {
    return QApplication::style()->standardIcon(pixmap);
}

// The moves, saving, opening, posting and cancelling: the style's own icons,
// which the operator knows from every other program.
QIcon styleIcon(int index) {
    switch (index) {
    case TreeImages::Save:
        return standard(QStyle::SP_DialogSaveButton);
    case TreeImages::Open:
        return standard(QStyle::SP_DialogOpenButton);
    // The first record and the first page share one picture, as do the last record and the last
    // page below.
    case TreeImages::First:
    case TreeImages::PageFirst:
        return standard(QStyle::SP_MediaSkipBackward);
    case TreeImages::Prior:
        return standard(QStyle::SP_ArrowLeft);
    case TreeImages::Next:
        return standard(QStyle::SP_ArrowRight);
    case TreeImages::Last:
    case TreeImages::PageLast:
        return standard(QStyle::SP_MediaSkipForward);
    case TreeImages::Post:
        return standard(QStyle::SP_DialogApplyButton);
    case TreeImages::Cancel:
        return standard(QStyle::SP_DialogCancelButton);
    case TreeImages::Refresh:
        return standard(QStyle::SP_BrowserReload);
    case TreeImages::PagePrior:
        return standard(QStyle::SP_MediaSeekBackward);
    case TreeImages::PageNext:
        return standard(QStyle::SP_MediaSeekForward);
    // Numbers without an item, such as 26 or 45, end here because pictogramOf has nothing for them
    // either.
    default:
        return QIcon();
    }
}

// Everything else is drawn; nothing for a number no item uses.
std::optional<Pictograms::Kind> pictogramOf(int index) {
    // Built once, on the first call. A number listed here never reaches styleIcon, so an entry for
    // Save, for example, would replace the style's icon.
    static const QHash<int, Pictograms::Kind> kinds = {
        {TreeImages::Print, Pictograms::Printer},
        {TreeImages::Find, Pictograms::Magnifier},
        {TreeImages::Insert, Pictograms::Insert},
        {TreeImages::Delete, Pictograms::Delete},
        {TreeImages::Edit, Pictograms::Edit},
        {TreeImages::ZoomOut, Pictograms::ZoomOut},
        {TreeImages::ZoomIn, Pictograms::ZoomIn},
        {TreeImages::PageWidth, Pictograms::PageWidth},
        {TreeImages::WholePage, Pictograms::WholePage},
        {TreeImages::Settings, Pictograms::Gear},
        {TreeImages::Probe, Pictograms::Probe},
        {TreeImages::Reports, Pictograms::Report},
        {TreeImages::Information, Pictograms::Info},
        {TreeImages::GuardReportWindow, Pictograms::ReportSheet},
        {TreeImages::About, Pictograms::About},
        {TreeImages::TomDefinitions, Pictograms::TomTag},
        {TreeImages::TourDefinitions, Pictograms::Tour},
        {TreeImages::Drivers, Pictograms::Driver},
        {TreeImages::Routes, Pictograms::Route},
        {TreeImages::ProbeOperations, Pictograms::Tools},
        {TreeImages::ProbeClock, Pictograms::Clock},
        {TreeImages::TeachToms, Pictograms::TeachTom},
        {TreeImages::TomList, Pictograms::TomList},
        {TreeImages::Download, Pictograms::Download},
        {TreeImages::ClearProbe, Pictograms::Erase},
        {TreeImages::ProbeDefinitions, Pictograms::ProbeDefinition},
        {TreeImages::GuardReport, Pictograms::Guard},
        {TreeImages::CheckpointReport, Pictograms::Checkpoint},
        {TreeImages::EventList, Pictograms::List},
        {TreeImages::Vehicles, Pictograms::Vehicle},
        {TreeImages::ProbeInformation, Pictograms::ProbeInfo},
        {TreeImages::Help, Pictograms::Help},
        {TreeImages::HelpIndex, Pictograms::Book},
        {TreeImages::CommunicationPort, Pictograms::SerialPort},
        {TreeImages::TourErrors, Pictograms::TourErrors},
        {TreeImages::SettingsWindow, Pictograms::SettingsForm},
        {TreeImages::TourCompliance, Pictograms::Compliance},
    };
    const auto found = kinds.constFind(index);
    // An empty result is the signal for picture to try the style's icons; it does not yet mean
    // that the number has no picture.
    if (found == kinds.constEnd())
        return std::nullopt;
    return *found;
}

QIcon picture(int index) {
    const std::optional<Pictograms::Kind> kind = pictogramOf(index);
    return kind ? Pictograms::icon(*kind) : styleIcon(index);
}

} // namespace

QIcon TreeImages::icon(int imageIndex) {
    // Lives as long as the program, so a picture once fetched stays the same even if the
    // application's style is changed later.
    static QHash<int, QIcon> cache;
    // Checked before the cache, so numbers out of range add no entries: with Count at 55, 54 is
    // the last number accepted.
    if (imageIndex < 0 || imageIndex >= Count)
        return QIcon();
    auto found = cache.find(imageIndex);
    // Null icons are stored too, so an unused number is looked up only once. The insert returns
    // the new entry's position, which serves the return below in both cases.
    if (found == cache.end())
        found = cache.insert(imageIndex, picture(imageIndex));
    return *found;
}

QList<QIcon> TreeImages::list() {
    QList<QIcon> icons;
    // Unused numbers keep their place as null icons, so that a position in the list equals the
    // image number: entry 27 is the picture of number 27.
    for (int index = 0; index < Count; ++index)
        icons << icon(index);
    return icons;
}
