#pragma once

#include "MenuFigures.h"
#include "MenuTiles.h"
#include "core/uKVX_CORE.h"

#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QPainter;
class QScrollArea;
class TMetroBtn;
class TXiButton;
namespace fb {
class Query;
class Transaction;
} // namespace fb

// The tile menu: the office start page docked as the first desktop tab. Its
// tiles open the modules through the window launchers, follow the user's
// profile and rights, and several show live figures read from the database.
// The tiles sit on a surface in a scroll area, so that all of them can be
// reached on a screen smaller than the layout.
class TORVOS_D_Menu : public QWidget, public IKVX_Form_Interface {
    Q_OBJECT
public:
    explicit TORVOS_D_Menu(QWidget* parent = nullptr);
    ~TORVOS_D_Menu() override;

    void FormBuild() override;
    // "start", "login", "refresh" and "time_refresh"; other words do nothing.
    int FormCommand(const QString& cmd, int n1, int n2) override;
    QString FormCFG() override { return {}; }

    // Reads the figures and repaints the tiles; a failed read keeps the last
    // figures and says so in the error line until a load succeeds.
    void GetData();
    void menu_redraw();
    // The tall layout when the visible height is over 950 pixels.
    void resizeform(int height);

    TMetroBtn* tile(MenuTile t) const { return m_tiles[size_t(t)]; }

    TMenuFigures F;
    // The clock of the loads; tests set a fixed one.
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    bool form_big_height = false;
    bool no_process = false;

    QScrollArea* ScrollBox;
    QWidget* Surface;    // the tiles' parent, as large as the layout
    QLabel* Label_error; // why the last load failed; hidden after a good one
    TXiButton* XiButton_count;
    TXiButton* XiButton_repozytorium;
    TXiButton* XiButton2;
    TXiButton* XiButton_addEV;
    TXiButton* XiButton1;
    TXiButton* XiButton_ZA;
    TXiButton* XiButton_zae;
    TXiButton* XiButton_ppp;
    QCheckBox* CheckBox_pt;
    QLabel* Label_pt;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void makeTiles();
    void makeButtons();
    void setRights();
    void setButtons();
    void showLoadError(const QString& why);
    void countersMenu();
    void afterAdd(int id);
    void keepOverdueChoice() const;

    void btn_ZA_draw(QPainter& cv) const;
    void btn_ZAE_draw(QPainter& cv) const;
    void btn_mail_draw(QPainter& cv) const;
    void btn_ic_draw(QPainter& cv) const;
    void btn_parts_draw(QPainter& cv) const;
    void btn_parts_p_draw(QPainter& cv) const;
    void btn_project_draw(QPainter& cv) const;
    void btn_raporty_draw(QPainter& cv) const;
    void btn_historia_draw(QPainter& cv) const;
    void btn_harmonogram_draw(QPainter& cv) const;

    std::array<TMetroBtn*, kMenuTileCount> m_tiles{};
    bool m_loggedInOnce = false;
    std::unique_ptr<fb::Transaction> m_tr;
    std::unique_ptr<fb::Query> m_q;
};
