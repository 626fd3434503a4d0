#pragma once

#include "EventsFixture.h"
#include "settings/uORVOS_Setup.h"
#include "tool/uTPM_tool.h"

// The configured framework over a database of its own with one user logged
// in, the settings object and the TPM toolkit, as a TPM window finds them.
class TpmDatabase : public EventDatabase {
protected:
    void SetUp() override
    {
        EventDatabase::SetUp();
        CreateSetup();
        CreateTpmTool();
        TPMtool->cmtc = {};
    }

    int count(const QString& sql) { return value(sql).toInt(); }
};
