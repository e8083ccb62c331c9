#pragma once

#include <QStringList>

// The columns of Contatos the contacts window searches in, in the order its field choice offers
// them. The searched column is always one of these names, never text from elsewhere.
namespace ContactFields {

inline const QStringList Searchable = {QStringLiteral("Nome"),         QStringLiteral("Categoria"),
                                       QStringLiteral("Empresa"),      QStringLiteral("Profissão"),
                                       QStringLiteral("Departamento"), QStringLiteral("Sala"),
                                       QStringLiteral("Apelido"),      QStringLiteral("Tratamento"),
                                       QStringLiteral("Cônjuge"),      QStringLiteral("Data de Nascimento"),
                                       QStringLiteral("Telefone1"),    QStringLiteral("Telefone2"),
                                       QStringLiteral("Telefone3"),    QStringLiteral("Telefone4"),
                                       QStringLiteral("Endereço"),     QStringLiteral("Bairro"),
                                       QStringLiteral("Cidade"),       QStringLiteral("Estado"),
                                       QStringLiteral("CEP"),          QStringLiteral("País"),
                                       QStringLiteral("E-mail1"),      QStringLiteral("E-mail2"),
                                       QStringLiteral("E-mail3"),      QStringLiteral("Site"),
                                       QStringLiteral("Observações"),  QStringLiteral("Referências"),
                                       QStringLiteral("Filhos"),       QStringLiteral("Nome do Pai"),
                                       QStringLiteral("Nome da Mãe"),  QStringLiteral("Foto")};

} // namespace ContactFields
