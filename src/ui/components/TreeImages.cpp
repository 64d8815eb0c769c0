#include "TreeImages.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>

namespace {

constexpr int Side = 16;

QPixmap canvas() {
    QPixmap pixmap(Side, Side);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A rounded badge in `colour` with a short white text: the pictures that no
// standard icon of the style stands for.
QIcon badge(const QColor& colour, const QString& text) {
    QPixmap pixmap = canvas();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour.darker(140));
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(0.5, 0.5, Side - 1, Side - 1), 3, 3);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(text.size() > 1 ? 8 : 11);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, Side, Side), Qt::AlignCenter, text);
    return QIcon(pixmap);
}

// A page of paper with a magnifier sign, for the preview's zoom buttons.
QIcon page(const QString& sign) {
    QPixmap pixmap = canvas();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(90, 90, 90));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(2.5, 0.5, 11, 15));
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(10);
    painter.setFont(font);
    painter.setPen(QColor(30, 70, 150));
    painter.drawText(QRect(2, 1, 12, 15), Qt::AlignCenter, sign);
    return QIcon(pixmap);
}

QIcon printer() {
    QPixmap pixmap = canvas();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(70, 70, 70));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(4.5, 1.5, 7, 5));
    painter.setBrush(QColor(150, 150, 160));
    painter.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1.5, 1.5);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(4.5, 10.5, 7, 4));
    return QIcon(pixmap);
}

QIcon standard(QStyle::StandardPixmap pixmap) {
    return QApplication::style()->standardIcon(pixmap);
}

QIcon drawn(int index) {
    switch (index) {
    case TreeImages::Save:
        return standard(QStyle::SP_DialogSaveButton);
    case TreeImages::Open:
        return standard(QStyle::SP_DialogOpenButton);
    case TreeImages::Print:
        return printer();
    case TreeImages::Find:
        return standard(QStyle::SP_FileDialogContentsView);
    case TreeImages::First:
        return standard(QStyle::SP_MediaSkipBackward);
    case TreeImages::Prior:
        return standard(QStyle::SP_ArrowLeft);
    case TreeImages::Next:
        return standard(QStyle::SP_ArrowRight);
    case TreeImages::Last:
        return standard(QStyle::SP_MediaSkipForward);
    case TreeImages::Insert:
        return badge(QColor(46, 139, 87), QStringLiteral("+"));
    case TreeImages::Delete:
        return badge(QColor(190, 50, 50), QStringLiteral("−"));
    case TreeImages::Edit:
        return badge(QColor(200, 130, 20), QStringLiteral("✎"));
    case TreeImages::Post:
        return standard(QStyle::SP_DialogApplyButton);
    case TreeImages::Cancel:
        return standard(QStyle::SP_DialogCancelButton);
    case TreeImages::Refresh:
        return standard(QStyle::SP_BrowserReload);
    case TreeImages::PageFirst:
        return standard(QStyle::SP_MediaSkipBackward);
    case TreeImages::PagePrior:
        return standard(QStyle::SP_MediaSeekBackward);
    case TreeImages::PageNext:
        return standard(QStyle::SP_MediaSeekForward);
    case TreeImages::PageLast:
        return standard(QStyle::SP_MediaSkipForward);
    case TreeImages::ZoomOut:
        return page(QStringLiteral("−"));
    case TreeImages::ZoomIn:
        return page(QStringLiteral("+"));
    case TreeImages::PageWidth:
        return page(QStringLiteral("↔"));
    case TreeImages::WholePage:
        return page(QStringLiteral("▭"));
    case 22:
        return standard(QStyle::SP_FileDialogDetailedView); // Ayarlar
    case 23:
        return badge(QColor(30, 90, 170), QStringLiteral("V"));
    case 25:
        return standard(QStyle::SP_MessageBoxInformation);
    case 28:
        return standard(QStyle::SP_FileDialogInfoView);
    case 29:
        return badge(QColor(0, 128, 128), QStringLiteral("T"));
    case 30:
        return badge(QColor(120, 60, 160), QStringLiteral("Tu"));
    case 31:
        return badge(QColor(60, 110, 60), QStringLiteral("Ş"));
    case 32:
        return badge(QColor(160, 90, 40), QStringLiteral("G"));
    case 47:
        return standard(QStyle::SP_DialogHelpButton);
    case 48:
        return standard(QStyle::SP_FileDialogListView);
    case 50:
        return standard(QStyle::SP_DriveNetIcon);
    case 53:
        return standard(QStyle::SP_ComputerIcon);
    default:
        return badge(QColor(100, 110, 130), QString::number(index));
    }
}

} // namespace

QIcon TreeImages::icon(int imageIndex) {
    static QHash<int, QIcon> cache;
    if (imageIndex < 0 || imageIndex >= Count)
        return QIcon();
    auto found = cache.find(imageIndex);
    if (found == cache.end())
        found = cache.insert(imageIndex, drawn(imageIndex));
    return *found;
}

QList<QIcon> TreeImages::list() {
    QList<QIcon> icons;
    for (int index = 0; index < Count; ++index)
        icons << icon(index);
    return icons;
}
