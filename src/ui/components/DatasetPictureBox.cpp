/*
 * Shows the picture whose path is in the current row. The dataset's signals lead to follow, which
 * reads the path and calls load when it changed; load keeps the full-size picture, and showScaled
 * fits a copy of it to the box, again at each resize.
 */
#include "DatasetPictureBox.h"

#include "storage/Dataset.h"

#include <QFileInfo>
#include <QImageReader>

const QString DatasetPictureBox::MissingText = QStringLiteral("Resim dosyası bulunamadı");
const QString DatasetPictureBox::UnreadableText = QStringLiteral("Resim okunamadı");

DatasetPictureBox::DatasetPictureBox(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::StyledPanel);
    setWordWrap(true);
    // The picture follows the box, never the other way round.
    setMinimumSize(1, 1);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void DatasetPictureBox::bind(Dataset* dataset, const QString& field) {
    dataset_ = dataset;
    field_ = field;
    connect(dataset, &Dataset::afterScroll, this, &DatasetPictureBox::follow);
    connect(dataset, &Dataset::afterOpen, this, &DatasetPictureBox::follow);
    connect(dataset, &Dataset::afterClose, this, &DatasetPictureBox::follow);
    connect(dataset, &Dataset::stateChanged, this, &DatasetPictureBox::follow);
    // A negative row number counts as touching the current row too; a change to another row is
    // ignored.
    connect(dataset, &Dataset::dataChanged, this, [this](int row) {
        if (row < 0 || (dataset_ && row == dataset_->recNo()))
            follow();
    });
    follow();
}

void DatasetPictureBox::follow() {
    QString path;
    if (dataset_ && dataset_->isOpen() && dataset_->recNo() >= 0)
        path = dataset_->fieldValue(field_).toString().trimmed();
    // An unchanged path is not read from disk again, so repeated signals for the same row stay
    // cheap.
    if (path != path_ || path.isEmpty())
        load(path);
}

void DatasetPictureBox::load(const QString& path) {
    path_ = path;
    // Cleared before the checks below, so that a missing or unreadable file leaves hasPicture
    // false.
    picture_ = QPixmap();
    clear();
    if (path.isEmpty())
        return;
    if (!QFileInfo(path).isFile()) {
        setText(MissingText);
        return;
    }
    QImageReader reader(path);
    // Applies the orientation stored in the file, so that a rotated photo appears upright.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        setText(UnreadableText);
        return;
    }
    picture_ = QPixmap::fromImage(image);
    showScaled();
}

void DatasetPictureBox::showScaled() {
    if (picture_.isNull())
        return;
    const QSize room = contentsRect().size();
    if (room.isEmpty())
        return;
    // Scaling starts from the full-size picture, so shrinking and enlarging the box does not wear
    // down its quality.
    setPixmap(picture_.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void DatasetPictureBox::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    showScaled();
}
