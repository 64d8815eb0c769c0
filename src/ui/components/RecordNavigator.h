#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class Dataset;
class QToolButton;

// A navigator inside a window, bound to one dataset: the buttons it is given, in
// that order, each with its hint; moves (first, prior, next, last) and commands
// (insert, delete, post, cancel, refresh). A button is enabled only when it
// makes sense: moves back not on the first row, moves on not on the last, the
// commands as the record toolbar's navigator allows them (DataNavigator).
// Deleting asks nothing here; the dataset's beforeDelete may. Errors go to the
// standard error box.
class RecordNavigator : public QWidget {
    Q_OBJECT
public:
    enum Button { First, Prior, Next, Last, Insert, Delete, Post, Cancel, Refresh };
    struct Look {
        Button button;
        QString hint;
    };

    RecordNavigator(const QList<Look>& looks, QWidget* parent = nullptr);
    // First, prior, next and last with the record toolbar's hints ("İlk Kayıt",
    // "Önceki Kayıt", "Sonraki Kayıt", "Son Kayıt").
    static QList<Look> moves();

    void setDataset(Dataset* dataset);
    // Nullptr for a button the navigator does not have.
    QToolButton* button(Button which) const;
    void run(Button which);
    void updateButtons();

private:
    bool allowed(Button which) const;

    QPointer<Dataset> dataset_;
    QList<QPair<Button, QToolButton*>> buttons_;
};
