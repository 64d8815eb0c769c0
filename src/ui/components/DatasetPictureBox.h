#pragma once

#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QString>

class Dataset;

// A picture box bound to a field of a dataset's current row that holds the path
// of a picture file (FOTO of a definition). It shows the file scaled to fit the
// box, keeping its proportions, and follows navigation and edits. An empty path
// shows an empty box; a file that is missing or that cannot be read as a picture
// shows an empty box with a short text saying so.
class DatasetPictureBox : public QLabel {
    Q_OBJECT
public:
    static const QString MissingText;
    static const QString UnreadableText;

    explicit DatasetPictureBox(QWidget* parent = nullptr);

    void bind(Dataset* dataset, const QString& field);
    // The path shown; empty for none.
    QString path() const { return path_; }
    // Whether a picture was read from the path.
    bool hasPicture() const { return !picture_.isNull(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void follow();
    void load(const QString& path);
    void showScaled();

    QPointer<Dataset> dataset_;
    QString field_;
    QString path_;
    QPixmap picture_;
};
