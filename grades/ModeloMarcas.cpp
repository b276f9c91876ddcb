/*
 * Builds the columns and rows of a grid of marks. Typed text goes through NotaDigitada, whose
 * answer becomes either a cell value in hundredths or a refusal with its message. Stored values
 * pass through one pair of conversions that keeps an empty mark apart from 0. Sum columns store
 * nothing: they are worked out from the other values of the same row.
 */
#include "ModeloMarcas.h"

#include "NotaDigitada.h"

namespace ColunasNota {

// The null test comes first because toLongLong() would turn a null value into 0, and an empty mark
// would then read as a typed zero.
std::optional<qint64> centesimos(const QVariant &valor)
{
    return valor.isNull() ? std::nullopt : std::optional<qint64>(valor.toLongLong());
}

QVariant valor(std::optional<qint64> centesimos) { return centesimos ? QVariant(*centesimos) : QVariant(); }

namespace {

// A typed number column, its text read by 'confere'.
ModeloLinhas::Coluna numero(const QString &titulo, int campo, const QColor &fundo,
                            std::function<ModeloLinhas::ValorDigitado(const QString &)> confere)
{
    return {.titulo = titulo,
            .tipo = ModeloLinhas::Coluna::Numero,
            .campo = campo,
            .editavel = true,
            .confere = std::move(confere),
            .fundo = fundo};
}

// A reading of NotaDigitada as what the cell takes.
template<class Leitura> ModeloLinhas::ValorDigitado digitado(const Leitura &r, const QVariant &valor)
{
    return r.aceita ? ModeloLinhas::ValorDigitado::aceita(valor) : ModeloLinhas::ValorDigitado::recusa(r.mensagem);
}

} // namespace

ModeloLinhas::Coluna nota(const QString &titulo, int campo, const QColor &fundo)
{
    ModeloLinhas::Coluna c = numero(titulo, campo, fundo, [](const QString &texto) {
        const NotaDigitada::Leitura r = NotaDigitada::nota(texto);
        return digitado(r, valor(r.centesimos));
    });
    c.mostra = [](const QVariant &v) { return NotaDigitada::mostra(centesimos(v)); };
    // The cell shows one decimal but the editor gets every decimal held, so opening a 7.25 does
    // not offer a rounded mark to be saved back.
    c.edicao = [](const QVariant &v) { return NotaDigitada::paraEdicao(centesimos(v)); };
    return c;
}

ModeloLinhas::Coluna inteiro(const QString &titulo, int campo, const QColor &fundo)
{
    return numero(titulo, campo, fundo, [](const QString &texto) {
        const NotaDigitada::LeituraInteiro r = NotaDigitada::inteiro(texto);
        return digitado(r, r.valor ? QVariant(*r.valor) : QVariant());
    });
}

} // namespace ColunasNota

ModeloLinhas::Coluna ModeloMarcas::colunaCodigo(const QString &titulo)
{
    return {.titulo = titulo, .campo = Coluna::Chave};
}

ModeloLinhas::Coluna ModeloMarcas::colunaNome(const QString &titulo) { return {.titulo = titulo, .campo = 0}; }

ModeloLinhas::Coluna ModeloMarcas::colunaNota(const QString &titulo, int indice, const QColor &fundo)
{
    // Value 0 of a row is the name, so mark k sits in field k + 1; linha(), nota() and
    // colunaSoma() rely on the same shift.
    return ColunasNota::nota(titulo, indice + 1, fundo);
}

ModeloLinhas::Coluna ModeloMarcas::colunaSoma(const QString &titulo, const QList<int> &somados, const QColor &fundo,
                                              std::function<QColor(qint64)> cor, bool negrito)
{
    Coluna c{.titulo = titulo,
             .tipo = Coluna::Calculada,
             .mostra = [](const QVariant &v) { return NotaDigitada::mostra(ColunasNota::centesimos(v)); },
             .calcula =
                 [somados](const ModeloLinhas &m, int linha) {
                     // With marks 600 and null the sum is 600. The list is captured by copy
                     // because the column outlives this call.
                     qint64 s = 0;
                     for (int i : somados)
                         s += ColunasNota::centesimos(m.valor(linha, i + 1)).value_or(0);
                     return QVariant(s);
                 },
             .fundo = fundo,
             .negrito = negrito};
    // Set only when a colour function was given, since calling an empty std::function throws.
    if (cor)
        c.corTexto = [cor](const QVariant &v, int) { return cor(v.toLongLong()); };
    return c;
}

ModeloLinhas::Linha ModeloMarcas::linha(const QString &codigo, const QString &nome,
                                        const QList<std::optional<qint64>> &notas)
{
    Linha l{codigo, {nome}};
    for (const std::optional<qint64> &n : notas)
        l.valores << ColunasNota::valor(n);
    return l;
}

std::optional<qint64> ModeloMarcas::nota(int linha, int indice) const
{
    return ColunasNota::centesimos(valor(linha, indice + 1));
}
