// The hand-built event editors hold their texts to what the event row's
// columns hold: typing stops there, a longer pasted text is refused by the
// field's name with the window left open, and a text at the limit is stored
// whole.

#include "EventEditorsFixture.h"
#include "MessageRecorder.h"
#include "look/controls/XiButton.h"
#include "reactive/uEV_ExMd.h"
#include "reactive/uEV_ZAE.h"

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kNameLength = 400; // ev.name, ev.ex_pp, ev.fz_name

// What one editor case does: fills the window's other required fields, gives
// the field under test its text, and opens the editor as its caller does.
struct EditorCase {
    const char* editor;
    QString caption;
    std::function<TMultiEdit*(QDialog*)> fill;
    std::function<TXiButton*(QDialog*)> ok;
    std::function<void()> open;
};

} // namespace

TEST_F(EventEditors, ATextLongerThanItsColumnIsRefusedByNameAndOneAtItIsStoredWhole)
{
    const auto request = [](QDialog* d) { return static_cast<TEV_ZA*>(d); };
    const auto event = [](QDialog* d) { return static_cast<TEV_ExMd*>(d); };
    const auto requestNamed = [&](QDialog* d) {
        request(d)->PresetObject(kPress, false);
        return request(d)->MultiEdit_nazwa;
    };
    const EditorCase cases[] = {
        {"request name", u"Opis zdarzenia"_s, requestNamed,
         [&](QDialog* d) { return request(d)->XiButton_ok; }, [] { orvo_wf->W.EV.ZgloszenieAwarii(); }},
        {"request notified", u"Powiadomiono"_s,
         [&](QDialog* d) {
             requestNamed(d)->writevstring(u"Stuk"_s);
             return request(d)->MultiEdit_pp;
         },
         [&](QDialog* d) { return request(d)->XiButton_ok; }, [] { orvo_wf->W.EV.ZgloszenieAwarii(); }},
        {"event name", u"Nazwa"_s,
         [&](QDialog* d) {
             chooseObject(event(d)->MultiEdit_maszyna, kPress, u"Prasa"_s);
             return event(d)->MultiEdit_nazwa;
         },
         [&](QDialog* d) { return event(d)->XiButton1; }, [] { orvo_wf->W.EV.EVEVEdit(0, 0, 0, 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.editor);
        script(u"DELETE FROM EV;"_s);
        QString told;
        int limit = 0;
        bool openAfterRefusal = false;
        const auto drive = [&](QDialog* w) {
            TMultiEdit* field = c.fill(w);
            limit = field->textLimit();
            field->writevstring(QString(kNameLength + 1, u'x'));
            {
                MessageRecorder messages;
                QTest::mouseClick(c.ok(w), Qt::LeftButton);
                if (!messages.shown.empty()) told = messages.shown[0].second;
            }
            openAfterRefusal = w->isVisible();
            EXPECT_EQ(field->vString().size(), kNameLength + 1) << "what was pasted stays";
            field->writevstring(QString(kNameLength, u'x'));
            QTest::mouseClick(c.ok(w), Qt::LeftButton);
        };
        if (QString::fromLatin1(c.editor).startsWith(u"request"_s))
            ModalDriver::whenModal<TEV_ZA>([&](TEV_ZA* w) { drive(w); });
        else
            ModalDriver::whenModal<TEV_ExMd>([&](TEV_ExMd* w) { drive(w); });
        c.open();
        EXPECT_EQ(limit, kNameLength);
        EXPECT_TRUE(openAfterRefusal);
        EXPECT_TRUE(told.contains(u"„"_s + c.caption + u"” ma 401 znaków, a mieści 400"_s))
            << qPrintable(told);
        EXPECT_EQ(
            number(u"SELECT COUNT(*) FROM EV WHERE CHAR_LENGTH(NAME) = 400 OR CHAR_LENGTH(EX_PP) = 400"_s),
            1);
    }
}
