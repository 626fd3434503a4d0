#pragma once

#include <QColor>
#include <QObject>
#include <QPushButton>
#include <QTextCharFormat>
#include <array>

class HtmlLabel;
class Panel;
class QFontComboBox;
class QSpinBox;
class QStatusBar;
class QTextEdit;
class QWidget;

// The colour chooser of the tool bar: a button showing the colour; a click
// asks for another one.
class TextColorSelector : public QPushButton {
    Q_OBJECT
public:
    explicit TextColorSelector(QWidget* parent = nullptr);

    QColor color() const { return m_color; }
    // Shows c; chooses nothing.
    void setColor(const QColor& c);

signals:
    // The user chose c.
    void colorChosen(const QColor& c);

private:
    void choose();

    QColor m_color;
};

// A small word processor on a panel of a window: a tool bar (font, size,
// colour, bold, italic, underline, alignment, bullet list, clipboard, undo and
// redo) kept in step with the caret, the edit box, and a status bar with the
// caret's line and column and the text length. The window loads and stores the
// text itself (ReadRtf / WriteRtf on Editor's document) and calls Activate after
// loading.
class TKVXC_RTFEdit : public QObject {
    Q_OBJECT
public:
    explicit TKVXC_RTFEdit(QObject* parent = nullptr);

    // Builds the tool bar, the edit box and the status bar on base_panel; once,
    // after base_panel is set.
    void makeEditor();
    // Brings the tool bar and the status bar in step with the selection.
    void Activate();
    // A read-only preview shows no tool bar.
    void panel_tool_hide();
    // The edit box stands at the left, awidth wide, with a vertical scroll bar only.
    void SetWidth(int awidth);
    // Copies the rich text of r into the edit box, and back.
    void FromRich(QTextEdit* r);
    void ToRich(QTextEdit* r);
    // The text attributes of the selection, which every formatting action changes.
    QTextCharFormat CurrText() const;

    QWidget* base_panel = nullptr; // not owned
    QTextEdit* Editor = nullptr;
    QStatusBar* sb1 = nullptr;
    // The tool bar is being brought in step with the selection: its change
    // events change nothing meanwhile.
    bool FUpdating = false;
    Panel* fpanel_tool = nullptr;
    QPushButton* fbutton_tcopy = nullptr;
    QPushButton* fbutton_tcut = nullptr;
    QPushButton* fbutton_tpaste = nullptr;
    QPushButton* fbutton_tundo = nullptr;
    QPushButton* fbutton_tredo = nullptr;
    QPushButton* fbutton_tbold = nullptr;
    QPushButton* fbutton_titalic = nullptr;
    QPushButton* fbutton_tunderline = nullptr;
    QPushButton* fbutton_talleft = nullptr;
    QPushButton* fbutton_talright = nullptr;
    QPushButton* fbutton_talcenter = nullptr;
    QPushButton* fbutton_tlist = nullptr;
    QFontComboBox* AdvFontSelector1 = nullptr;
    QSpinBox* SpinEdit1 = nullptr;
    TextColorSelector* AdvOfficeColorSelector1 = nullptr;

private:
    void buttonClick(QPushButton* b);
    void mergeCurrText(const QTextCharFormat& change);
    void setList(bool on);
    void showCaret();

    std::array<HtmlLabel*, 6> m_statusPanels{};
};
