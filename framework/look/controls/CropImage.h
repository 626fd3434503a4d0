#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <optional>
#include <stdexcept>

class QPicture;

// A picture that the control cannot take (a vector picture).
class EInvalidGraphic : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A property value out of its range.
class EInvalidArgument : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// A rectangle as left, top, right and bottom edges (right and bottom lie just
// outside it); the crop tool keeps its four insets in one too.
struct TCropRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const TCropRect&) const = default;
};

// A picture control with a crop tool: shows a raster picture scaled down to fit,
// with four lines over it (left, right, top and bottom edge of the cut) that the
// user drags with the mouse, and gives back the part of the picture between the
// lines at the picture's full resolution.
class TCropImage : public QWidget {
    Q_OBJECT
public:
    // Bits of MouseIsOver and MouseIsDraging.
    enum ToolLine { LineLeft = 1, LineRight = 2, LineTop = 4, LineBottom = 8 };

    explicit TCropImage(QWidget* parent = nullptr);

    const QImage& Picture() const { return FPicture; }
    // A copy of the picture; the tool starts afresh.
    void setPicture(const QImage& picture);
    // Vector pictures are refused (EInvalidGraphic).
    [[noreturn]] void setPicture(const QPicture& picture);

    bool Border() const { return FBorder; }
    void setBorder(bool on);
    int BorderWidth() const { return FBorderWidth; }
    // 3 to 10, else EInvalidArgument.
    void setBorderWidth(int width);
    QColor ToolColor() const { return FToolColor; }
    void setToolColor(const QColor& color);
    int ToolWidth() const { return FToolWidth; }
    // Odd, 1 to 5, else EInvalidArgument.
    void setToolWidth(int width);
    bool NoFlicker() const { return FNoFlicker; }
    void setNoFlicker(bool on);
    // Thumbnail pixels per picture pixel; 0 while there is no picture.
    double Scale() const { return FScale; }

    // The picture to draw on; without a picture one of the control's size is made.
    QImage& Canvas();

    // The lines back to their start positions.
    void ResetToolRect();
    // The picture between the lines at full resolution; nothing while Scale is 0.
    std::optional<QImage> GetRegion() const;

    // Where the scaled picture lies, and the lines' distances from its edges.
    TCropRect ThumbRect() const { return FThumbRect; }
    TCropRect ToolRect() const { return FToolRect; }
    // The positions of the four lines in the control.
    TCropRect ToolLines() const;

    int MouseIsOver = 0;
    bool MouseIsDown = false;
    int MouseIsDraging = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TCropRect fittingRect() const;
    void layoutTool();
    void rebuildThumbnail();
    void pictureChanged();
    void noPictureInsets();
    void repaintTool();

    QImage FPicture;
    bool FDrawing = false;
    TCropRect FThumbRect;
    QImage FThumbBmp;
    QColor FToolColor = Qt::red;
    int FToolWidth = 1;
    int FBorderWidth = 3;
    TCropRect FToolRect{20, 20, 20, 20};
    bool FBorder = false;
    double FScale = 0;
    bool FNoFlicker = false;
};
