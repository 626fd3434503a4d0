#pragma once

#include "TempInstallation.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_DIC.h"
#include "core/uKVX_LDICT.h"
#include "core/uKVX_USR.h"
#include "phrases/uKVX_Lang.h"
#include "startup/uORVOS_KVX.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <utility>

// The framework as the main window has it when it configures it: fresh
// configuration, dictionaries, lists and users objects, a phrase table read
// from a throw-away installation whose user folder is its program folder.
// Everything is given back afterwards.
class Configuration : public ::testing::Test {
protected:
    void SetUp() override
    {
        inst.writeFile(QStringLiteral("program/serwer.ini"), "[local]\npath=APPLICATION\n");
        swapObjects();
        savedLang = std::move(nlang);
        CreateConfigurator();
    }

    void TearDown() override
    {
        swapObjects();
        nlang = std::move(savedLang);
    }

    // The first start pass, the installation's settings, then the configuration.
    void configure(const std::map<QString, QString>& emergency = {})
    {
        RecreatePhraseTable();
        KVX->CFG->S.path_user_folder = QStringLiteral("velmorsoft/orvo_kelmar_plexa/");
        ASSERT_TRUE(KVX->Start(false)) << KVX->StartError.toStdString();
        for (const auto& [key, value] : emergency)
            KVX->CFG->A.AppIniFile->writeString(kEmergencyPasswordSection, key, value);
        ASSERT_TRUE(orvo_kvx->init()) << KVX->StartError.toStdString();
    }

    void writeTranslation(const QByteArray& phrases)
    {
        inst.writeFile(QStringLiteral("program/lang/lang.ini"),
                       "[lang]\nuse=1\nlang_file=en.ini\nprefix=EN\nver=3\n");
        inst.writeFile(QStringLiteral("program/lang/en.ini"), phrases);
    }

    TempInstallation inst;

private:
    void swapObjects()
    {
        std::swap(KVX->CFG, cfg);
        std::swap(KVX->DIC, dic);
        std::swap(KVX->LD, ld);
        std::swap(KVX->USR, usr);
    }

    std::unique_ptr<TKVX_Config> cfg = std::make_unique<TKVX_Config>();
    std::unique_ptr<TKVX_DIC> dic = std::make_unique<TKVX_DIC>(*KVX->LANG);
    std::unique_ptr<TKVX_LDICT> ld = std::make_unique<TKVX_LDICT>(*KVX->LANG);
    std::unique_ptr<TKVX_USR> usr = std::make_unique<TKVX_USR>(*KVX);
    std::unique_ptr<TKVX_LANG> savedLang;
};
