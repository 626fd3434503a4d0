#pragma once

#include <QStyledItemDelegate>
#include <QTextDocument>

// Draws each item of a list the way the style does (tick box, selection) with
// its text as rich text. The text comes from `role`: Qt rich text, or a
// mini-HTML text that is converted first.
class RichTextDelegate : public QStyledItemDelegate {
public:
    enum class Source { RichText, MiniHtml };

    explicit RichTextDelegate(QObject* parent, int role = Qt::DisplayRole, Source source = Source::MiniHtml);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void prepare(const QModelIndex& index, const QFont& font) const;

    int m_role;
    Source m_source;
    mutable QTextDocument m_doc;
};
