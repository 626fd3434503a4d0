#pragma once

#include "look/controls/Panel.h"

#include <QString>

class HtmlLabel;
class QFrame;
class TXiButton;

// A one-row control holding one chosen filter value: a value button naming the
// filter, a small clear button and the value field (a mini-HTML text and the
// chosen record's id). It chooses nothing itself: the owner answers OnB1Click
// with whatever picker fits and puts the result in with set_filtr.
class TMultiFiltr : public Panel {
    Q_OBJECT
    Q_PROPERTY(QString FCaption READ FCaption WRITE write_ffcaption)
    Q_PROPERTY(int FWidth READ FWidth WRITE write_fb1width)
public:
    explicit TMultiFiltr(QWidget* parent = nullptr);

    TXiButton* const Fbutton1; // value button
    TXiButton* const Fbutton2; // clear button
    QFrame* const fshape;      // background of the value field
    HtmlLabel* const flabel1;  // the value text
    int idd = 0;               // id of the chosen value; 0 = none

    const QString& FCaption() const { return ffcaption; }
    void write_ffcaption(const QString& caption);
    int FWidth() const { return fb1width; }
    void write_fb1width(int width);

    // Shows s and keeps fidd; nothing when both are empty. Raises no signal.
    void set_filtr(const QString& s, int fidd);
    // Empties the value. Raises no signal.
    void reset_filtr();
    // A value with an empty text counts as off, whatever its id.
    bool filtr_on() const;
    QString filtr_txt() const;
    // With an id only: mode 1 sets the value (no hint); mode 2 also locks both
    // buttons, a filter the user cannot change.
    void ustaw_filtr(quint8 mode, const QString& s, int sidd);
    // Both buttons follow the control's own enabled state.
    void SetEnable();

    QSize sizeHint() const override;

signals:
    void OnB1Click(TMultiFiltr* sender);
    // Raised after the value was emptied.
    void OnB2Click(TMultiFiltr* sender);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showValue(const QString& s, int fidd);
    void paintValueField(bool set);
    void layoutParts();
    int valueButtonWidth() const;
    int clearButtonWidth() const;

    QString ffcaption;
    QString ftext; // the chosen value as typed; the label shows it escaped
    int fb1width = 75;
};
