#pragma once

// The demo municipality for a test: generated (at a scale) in a temporary folder and opened by a
// data module that is the global DM while the object lives; the previous DM comes back and the
// files go away with it.

#include "core/data/BaseDados.h"
#include "db/tools/DemoDatabase.h"

#include <QDate>
#include <QTemporaryDir>

#include <memory>

namespace sicom::test {

class BaseDemo
{
public:
    // `defeituosa`: the demo with the data faults the checks must find.
    explicit BaseDemo(int escala = 1, bool defeituosa = false);
    ~BaseDemo();
    BaseDemo(const BaseDemo&) = delete;
    BaseDemo& operator=(const BaseDemo&) = delete;

    const DemoDatabaseResult& Resultado() const { return m_demo; }
    // Sets every entity's journal lock back to the given day (the demo closes the whole year), for a
    // test of a month after the lock.
    void RecuarTrava(const QDate& dia);
    // A path in the test's temporary folder (beside the demo's own "demo" and "bin").
    QString Caminho(const QString& nome) const { return m_pasta.filePath(nome); }

private:
    QTemporaryDir m_pasta;
    DemoDatabaseResult m_demo;
    std::unique_ptr<TDM> m_dm;
    TDM* m_anterior = nullptr;
};

} // namespace sicom::test
