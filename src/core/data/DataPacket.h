#pragma once

#include "core/data/ClientDataSet.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector>
#include <QXmlStreamWriter>

#include <functional>

// The dataset's XML packet: read whole, written whole or row by row.
namespace sicom::detail {

// A value as the packet holds it.
QString packetValue(const FieldDef& def, const QVariant& value);

// The fields and rows of a packet (and, when asked, its PARAMS attributes). Throws DataSetError
// naming source when it is not one.
void ReadPacket(const QByteArray& xml, const QString& source, QVector<FieldDef>& fields,
    QList<ClientDataSet::Row>& rows, ClientDataSet::PacketParams* params = nullptr);

// The packet's parts, shared by a dataset saved whole and a packet written row by row, so that
// both give the same bytes. widthOf gives a String field's width when it has none of its own.
void writePacketStart(QXmlStreamWriter& writer, const QVector<FieldDef>& fields,
    const std::function<int(int field)>& widthOf, const ClientDataSet::PacketParams& params = {});
void writePacketRow(
    QXmlStreamWriter& writer, const QVector<FieldDef>& fields, const ClientDataSet::Row& values);
void writePacketEnd(QXmlStreamWriter& writer);

} // namespace sicom::detail
