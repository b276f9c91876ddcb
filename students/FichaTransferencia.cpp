/*
 * Builds the printable sheet in one pass: the grade rows are first copied into print-ready rows,
 * then the title, column, detail and summary bands are laid out, and the rows are handed over
 * last. Bands and rows are tied by field names alone, so a name given to campo or calculo has to
 * match a key put into the rows. The school's columns carry the prefix esc_, which keeps them
 * apart from the student's. Rectangles are x, y, width and height, and the layout spans a width of
 * 190.
 */
#include "FichaTransferencia.h"

#include "ListaImpressa.h"
#include "Numeros.h"

std::unique_ptr<Relatorio> FichaTransferencia(const QSqlDatabase &db, const QList<QVariantMap> &notas,
                                              const QString &observacao)
{
    auto r = std::make_unique<Relatorio>(QStringLiteral("Acompanhamento do Aluno"));
    const QVariantMap e = ListaImpressa::escola(db).campos(QStringLiteral("esc_"));
    QList<QVariantMap> linhas;
    for (QVariantMap l : notas) {
        // The school and the observation are repeated on each row, as the rows are the only data
        // handed to the report; with an empty notas neither of them reaches it. On an equal key
        // insert replaces the row's own value.
        l.insert(e);
        l.insert(QStringLiteral("Observacao"), observacao);
        for (int p = 1; p <= 4; ++p) {
            const QString nota = QStringLiteral("Nota%1").arg(p);
            if (!l.value(nota).isNull())
                l.insert(nota, Numeros::formata(l.value(nota).toDouble(), 1));
        }
        // MM is the month (mm would be minutes): 5 March 2010 becomes 05/03/2010. A missing or
        // invalid date becomes an empty string.
        l.insert(QStringLiteral("DataNasc"), l.value(QStringLiteral("DataNasc")).toDate().toString(QStringLiteral("dd/MM/yyyy")));
        linhas << l;
    }

    auto &t = r->titulo();
    t.imagemCampo(QStringLiteral("logo"), QStringLiteral("esc_logo"), {0, 0, 22, 22});
    t.imagemCampo(QStringLiteral("logodireita"), QStringLiteral("esc_logodireita"), {168, 0, 22, 22});
    t.campo(QStringLiteral("Empresa"), QStringLiteral("esc_Empresa"), {25, 0, 140, 6}).fonte(11, true).alinha(Qt::AlignCenter);
    t.calculo(QStringLiteral("EnderecoEscola"),
              [](const Relatorio::Ambiente &a) -> QString {
                  QStringList p;
                  // Empty parts are left out before joining, so a school with no district gives
                  // "street - city" and not a doubled dash.
                  for (const char *c : {"esc_Rua", "esc_Bairro", "esc_Cidade", "esc_Estado", "esc_Cep"})
                      if (!a.texto(QString::fromLatin1(c)).isEmpty())
                          p << a.texto(QString::fromLatin1(c));
                  return p.join(QStringLiteral(" - "));
              },
              {25, 6, 140, 5})
        .fonte(8)
        .alinha(Qt::AlignCenter);
    t.calculo(QStringLiteral("CnpjTelefone"),
              [](const Relatorio::Ambiente &a) -> QString {
                  return QStringLiteral("CNPJ: ") + a.texto(QStringLiteral("esc_CGC")) + QStringLiteral("   Fone: ")
                         + a.texto(QStringLiteral("esc_Telefone"));
              },
              {25, 11, 140, 5})
        .fonte(8)
        .alinha(Qt::AlignCenter);
    t.texto(QStringLiteral("lbFicha"), QStringLiteral("FICHA"), {60, 24, 20, 7}).fonte(14, true).alinha(Qt::AlignCenter);
    t.texto(QStringLiteral("lbDe"), QStringLiteral("DE"), {80, 24, 12, 7}).fonte(14, true).alinha(Qt::AlignCenter);
    t.texto(QStringLiteral("lbTransferencia"), QStringLiteral("TRANSFERÊNCIA"), {92, 24, 45, 7}).fonte(14, true).alinha(Qt::AlignCenter);
    // Puts a caption of width wr at x and its value of width wv right after it. The value item
    // takes the column's name and the caption "lb" plus that name, so a column can be used once
    // here without repeating an item name.
    auto par = [&](const QString &rotulo, const QString &campo, double x, double y, double wr, double wv) {
        t.texto(QStringLiteral("lb") + campo, rotulo, {x, y, wr, 5}).fonte(8, true);
        t.campo(campo, campo, {x + wr, y, wv, 5}).fonte(9);
    };
    par(QStringLiteral("ANO:"), QStringLiteral("Ano"), 0, 34, 10, 20);
    par(QStringLiteral("ALUNO:"), QStringLiteral("Aluno"), 35, 34, 14, 141);
    par(QStringLiteral("NATURAL DE:"), QStringLiteral("Naturalidade"), 0, 40, 22, 60);
    par(QStringLiteral("SEXO:"), QStringLiteral("Sexo"), 85, 40, 11, 15);
    par(QStringLiteral("DATA DE NASC.:"), QStringLiteral("DataNasc"), 115, 40, 26, 25);
    par(QStringLiteral("NACIONALIDADE:"), QStringLiteral("Nacionalidade"), 0, 46, 28, 60);
    par(QStringLiteral("FILIAÇÃO..:  PAI:"), QStringLiteral("Pai"), 0, 52, 30, 160);
    // Starts at 21 so that the value begins at 21 + 9 = 30, right under the father's name, which
    // begins at 0 + 30.
    par(QStringLiteral("MÃE:"), QStringLiteral("Mae"), 21, 58, 9, 160);
    t.altura(66);

    auto &c = r->colunas();
    c.texto(QStringLiteral("lbDisciplinas"), QStringLiteral("DISCIPLINAS"), {0, 0, 58, 10}).fonte(8, true).borda();
    for (int p = 0; p < 4; ++p) {
        // Four periods of 33 follow the 58 of the subject column: they start at 58, 91, 124 and
        // 157 and end at 190. Each is split into three columns of 11.
        const double x = 58 + p * 33;
        c.texto(QStringLiteral("lbBimestre%1").arg(p + 1), QStringLiteral("%1º BIMESTRE").arg(p + 1), {x, 0, 33, 5})
            .fonte(7, true)
            .alinha(Qt::AlignCenter)
            .borda();
        int i = 0;
        for (const char *s : {"NOTA", "C.H", "F"})
            c.texto(QStringLiteral("lb%1%2").arg(QString::fromLatin1(s)).arg(p + 1), QString::fromLatin1(s),
                    {x + 11 * i++, 5, 11, 5})
                .fonte(7)
                .alinha(Qt::AlignCenter)
                .borda();
    }
    auto &d = r->detalhe();
    d.campo(QStringLiteral("Diciplina1"), QStringLiteral("Diciplina1"), {0, 0, 58, 5}).fonte(8).borda();
    for (int p = 1; p <= 4; ++p) {
        // Has to give the same positions as the column headings, though p counts from 1 here and
        // from 0 there: for p = 3, x is 58 + 2 * 33 = 124 and F3 stands at 124 + 22 = 146.
        const double x = 58 + (p - 1) * 33;
        int i = 0;
        for (const QString &campo : {QStringLiteral("Nota%1").arg(p), QStringLiteral("CH%1").arg(p), QStringLiteral("F%1").arg(p)})
            d.campo(campo, campo, {x + 11 * i++, 0, 11, 5}).fonte(8).alinha(Qt::AlignCenter).borda();
    }

    auto &s = r->sumario();
    s.texto(QStringLiteral("lbObservacao"), QStringLiteral("Observação"), {0, 4, 30, 5}).fonte(8, true);
    s.campo(QStringLiteral("Observacao"), QStringLiteral("Observacao"), {0, 9, 190, 10}).fonte(9).estica();
    // Each signature stroke is 80 wide, and the caption and name below it fill the same width: 25
    // + 55 here, 22 + 58 for the director.
    s.linha(QStringLiteral("lnSecretario"), {5, 36, 80, 0});
    s.texto(QStringLiteral("lbSecretario"), QStringLiteral("Secretário(a)"), {5, 37, 25, 5}).fonte(8);
    s.campo(QStringLiteral("Secretario"), QStringLiteral("esc_Secretario"), {30, 37, 55, 5}).fonte(8, true);
    s.texto(QStringLiteral("lbSecretarioAut"), QStringLiteral("Autorização.:"), {5, 42, 25, 5}).fonte(8);
    s.campo(QStringLiteral("SecretarioAutN"), QStringLiteral("esc_SecretarioAutN"), {30, 42, 55, 5}).fonte(8);
    s.linha(QStringLiteral("lnDiretor"), {105, 36, 80, 0});
    s.texto(QStringLiteral("lbDiretor"), QStringLiteral("Diretor(a) - "), {105, 37, 22, 5}).fonte(8);
    s.campo(QStringLiteral("Diretor"), QStringLiteral("esc_Diretor"), {127, 37, 58, 5}).fonte(8, true);
    s.texto(QStringLiteral("lbDiretorAut"), QStringLiteral("Autorização.:"), {105, 42, 22, 5}).fonte(8);
    s.campo(QStringLiteral("DiretorRegN"), QStringLiteral("esc_DiretorRegN"), {127, 42, 58, 5}).fonte(8);
    r->dados(linhas);
    return r;
}
