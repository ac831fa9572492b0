#pragma once

#include <QString>
#include <QWidget>

namespace tovme {

// A block of message text: wraps at word boundaries, or anywhere when a word (a path, a line of
// Japanese) is wider than the line, and shows '&' as it is. CR LF, CR and LF all start a new line.
class WrappedText final : public QWidget {
    Q_OBJECT
public:
    explicit WrappedText(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return text_; }
    void setAlignment(Qt::Alignment alignment);

    // Height of the text laid out in `width` pixels.
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }
    // Width of the longest line when nothing wraps.
    int naturalWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList paragraphs() const;
    int layoutHeight(int width, QPainter* painter, int top) const;

    QString text_;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignTop;
};

}  // namespace tovme
