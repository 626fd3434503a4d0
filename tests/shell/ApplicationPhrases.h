#pragma once

// The application's built-in phrases in the phrase table while a test lives,
// as the configurator stores them at start-up.

#include "phrases/uKVX_Lang.h"
#include "startup/uORVOS_KVX.h"

#include <utility>
#include <vector>

class ApplicationPhrases {
public:
    ApplicationPhrases()
    {
        for (const auto& [nr, text] : BuiltInApplicationPhrases()) {
            m_kept.emplace_back(nr, nlang->Phrase(0, nr));
            nlang->SetPhrase(0, nr, text);
        }
    }
    ~ApplicationPhrases()
    {
        for (const auto& [nr, text] : m_kept)
            nlang->SetPhrase(0, nr, text);
    }
    ApplicationPhrases(const ApplicationPhrases&) = delete;
    ApplicationPhrases& operator=(const ApplicationPhrases&) = delete;

private:
    std::vector<std::pair<int, QString>> m_kept;
};
