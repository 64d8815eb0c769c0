#pragma once

#include "MetafileCanvas.h"
#include "MetafileRecordWriter.h"
#include "PageSetup.h"

// An enhanced metafile of one sheet. It draws in device units of a reference
// device of 254 dots to the inch, so that a device pixel is one of the engine's
// units and no mapping is needed; the header gives the device's size in pixels
// and in millimetres, which is how readers scale it. Fonts ask for the Turkish
// character set; text is UTF-16, so every letter comes out exact.
class EmfCanvas : public MetafileCanvas {
public:
    static constexpr quint32 kSignature = 0x464D4520; // " EMF"

    EmfCanvas(const PageSetup& setup, const QString& description);

    int firstObjectIndex() const override { return 1; } // 0 is the metafile itself
    void createFont(int index, const FontSpec& font) override;
    void createPen(int index, const QColor& colour, int widthUnits) override;
    void createBrush(int index, const QColor& fill) override;
    void selectObject(int index) override;
    void deleteObject(int index) override;
    void setTextColour(const QColor& colour) override;
    void setTextAlign(quint16 align) override;
    void textOut(const MetafileTextLine& line, const QRect& clip) override;
    void moveTo(QPoint point) override;
    void lineTo(QPoint point) override;
    void rectangle(const QRect& rect) override;
    void picture(const QRect& rect, const QImage& image) override;
    QByteArray finish(int tableSize) override;

private:
    void begin(quint32 type);
    void end();
    void point(QPoint point);
    void pointRecord(quint32 type, QPoint point);
    // Inclusive right and bottom, as the records' rectangles are.
    void inclusiveRect(const QRect& rect);
    void edgeRect(const QRect& rect); // right and bottom one past the last unit
    void oneValue(quint32 type, quint32 value);

    MetafileRecordWriter out_;
    qsizetype recordStart_ = 0;
    quint32 records_ = 0;
};
