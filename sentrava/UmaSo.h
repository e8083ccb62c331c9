#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

// One tray watcher per user: the first start holds a lock in the user's runtime folder for as long as it
// runs; a later start finds it taken and ends without a word.
class UmaSo
{
public:
    explicit UmaSo(const QString &arquivo = caminho());
    // True for the one that runs. A runtime folder where no lock can be made at all lets it run.
    bool primeira();

    static QString caminho();

private:
    std::unique_ptr<QLockFile> m_lock;
};
