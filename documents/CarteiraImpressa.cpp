/*
 * Reads enrolments joined to the student register and lays them out as two-panel cards. The rows
 * from matriculas go to cartoes, which describes a single detail band, with frente drawing the
 * left panel and verso the right one, and then gives the report its rows. The panels name their
 * fields by text, so those names have to match the columns of the query, or the DadosFoto entry
 * that cartoes adds. Positions are in millimetres within the band.
 */
#include "CarteiraImpressa.h"

#include "Comando.h"
#include "Empresa.h"
#include "LinhaFoto.h"
#include "ListaImpressa.h"
#include "Relatorio.h"

namespace CarteiraImpressa {

// Both choices bind the code to the same parameter, Tilsar, so only the WHERE text differs: the
// class is compared with the enrolment, the student with the register. The year limits both, and a
// student with two enrolments in that year gives two rows and therefore two cards.
QList<QVariantMap> matriculas(const QSqlDatabase &db, Escolha escolha, const QString &codigo, int ano, QString *erro)
{
    // the enrolment's student code under a name of its own, the student's name keeping "Aluno"
    QString sql = QStringLiteral(
        "SELECT taluno.Codigo, taluno.Aluno, taluno.DataNasc, taluno.Endereco, taluno.Bairro, taluno.Cidade, "
        "taluno.Cep, taluno.Telefone, taluno.Pai, taluno.Mae, taluno.Estado, taluno.MatriculaEscola, "
        "tmatricula1.Aluno AS AlunoMatricula, tmatricula1.Aluno1, tmatricula1.Turma, tmatricula1.Turma1, "
        "taluno.Foto, tmatricula1.DataMatricula, tmatricula1.Ano, tmatricula1.Matricula, taluno.Naturalidade "
        "FROM taluno, tmatricula1 ");
    // The pieces are joined as they stand, so each one ends in a space; without it the last word
    // would run into the next clause.
    if (escolha == Escolha::Turma)
        sql += QStringLiteral("WHERE (tmatricula1.Turma = :Tilsar) AND (tmatricula1.Ano = :Tils) "
                              "AND (taluno.Codigo = tmatricula1.Aluno) ");
    else
        sql += QStringLiteral("WHERE (taluno.Codigo = :Tilsar) AND (tmatricula1.Ano = :Tils) "
                              "AND (taluno.Codigo = tmatricula1.Aluno) ");
    // The enrolment's code breaks ties between equal names, which keeps the card order the same
    // from one print to the next.
    sql += QStringLiteral("ORDER BY taluno.Aluno, tmatricula1.Codigo");
    return linhas(db, sql, {{QStringLiteral("Tilsar"), codigo}, {QStringLiteral("Tils"), ano}}, erro);
}

namespace {

// A framed box with a small caption at its top.
void quadro(Relatorio::Banda &b, const QString &id, const QString &idRotulo, const QString &rotulo, QRectF mm)
{
    // The caption fills the strip from 0.5 to 4 mm below the top edge, so a value has to start
    // under it: the name box in frente begins at 44 and its value at 48.
    b.caixa(id, mm);
    b.texto(idRotulo, rotulo, {mm.x() + 1, mm.y() + 0.5, mm.width() - 2, 3.5}).fonte(6);
}

void frente(Relatorio::Banda &b, const ListaImpressa::Escola &escola)
{
    const double w = LarguraPainel;
    b.caixa(QStringLiteral("QRShape1"), {0, 0, w, AlturaPainel});
    const auto centro = Qt::AlignHCenter | Qt::AlignVCenter;
    b.texto(QStringLiteral("QRLabel5"), escola.Cabecalho1, {2, 1.5, w - 4, 3.5}).fonte(6.5).alinha(centro);
    b.texto(QStringLiteral("QRLabel10"), escola.Cabecalho2, {2, 5, w - 4, 3.5}).fonte(6.5).alinha(centro);
    b.texto(QStringLiteral("QRLabel4"), escola.Empresa, {2, 8.5, w - 4, 4.5}).fonte(8, true).alinha(centro);
    // the logo box at the left has no picture to show; the photo box at the right is framed
    // so that a card without photo shows where it goes
    b.caixa(QStringLiteral("QRShapeFoto"), {w - 24, 15, 21, 27});
    // DadosFoto is no database column: cartoes inserts it into each row, so the name must change
    // in both places together.
    b.imagemCampo(QStringLiteral("QRImage2"), QStringLiteral("DadosFoto"), {w - 24, 15, 21, 27});
    // The text column runs from 3 for 91 - 29 = 62 mm and ends at 65, which leaves 2 mm before the
    // photo box at 91 - 24 = 67.
    b.texto(QStringLiteral("QRLabel1"), QStringLiteral("IDENTIDADE ESTUDANTIL"), {3, 19, w - 29, 5})
        .fonte(10, true)
        .alinha(centro);
    b.texto(QStringLiteral("QRLabel9"), QStringLiteral("ANO"), {3, 27, w - 29, 4}).fonte(7).alinha(centro);
    b.campo(QStringLiteral("QRDBText14"), QStringLiteral("Ano"), {3, 31, w - 29, 5}).fonte(10, true).alinha(centro);
    quadro(b, QStringLiteral("QRShape3"), QStringLiteral("QRLabel2"), QStringLiteral("NOME DO ALUNO"),
           {3, 44, w - 6, 11});
    b.campo(QStringLiteral("QRDBText1"), QStringLiteral("Aluno"), {4, 48, w - 8, 6}).fonte(9, true).alinha(centro);
}

void verso(Relatorio::Banda &b)
{
    // The back starts at 91 + 4 = 95, so a whole card is 186 mm wide.
    const double x = LarguraPainel + EntrePaineis, w = LarguraPainel;
    b.caixa(QStringLiteral("QRShape2"), {x, 0, w, AlturaPainel});
    const double l = x + 2, u = w - 4; // inside the panel
    // Three boxes with two gaps of 2 mm share the inner width: (87 - 4) / 3 is about 27.67, the
    // boxes start at 97, 126.67 and 156.33, and the last ends at 184, level with the wider box
    // below.
    const double terco = (u - 4) / 3;
    struct Caixa
    {
        const char *id, *idRotulo, *rotulo, *idCampo, *campo;
    };
    // The captions are plain char strings with accented letters, hence the conversion with
    // fromUtf8 in the loop.
    const Caixa caixas[3] = {{"QRShape4", "QRLabel6", "MATRÍCULA", "QRDBText2", "Codigo"},
                             {"QRShape5", "QRLabel7", "DATA DE NASCIMENTO", "QRDBText3", "DataNasc"},
                             {"QRShape6", "QRLabel8", "SÉRIE/TURMA", "QRDBText4", "Turma1"}};
    for (int i = 0; i < 3; ++i) {
        const QRectF r{l + i * (terco + 2), 2, terco, 10};
        quadro(b, QString::fromUtf8(caixas[i].id), QString::fromUtf8(caixas[i].idRotulo),
               QString::fromUtf8(caixas[i].rotulo), r);
        b.campo(QString::fromUtf8(caixas[i].idCampo), QString::fromUtf8(caixas[i].campo),
                {r.x() + 1, 6.5, terco - 2, 4.5})
            .fonte(7.5, true);
    }
    quadro(b, QStringLiteral("QRShape7"), QStringLiteral("QRLabel12"), QStringLiteral("NOME DO PAI/MÃE"),
           {l, 14, u, 13});
    b.campo(QStringLiteral("QRDBText5"), QStringLiteral("Pai"), {l + 1, 18, u - 2, 4.5}).fonte(7.5);
    b.campo(QStringLiteral("QRDBText6"), QStringLiteral("Mae"), {l + 1, 22.5, u - 2, 4.5}).fonte(7.5);

    b.texto(QStringLiteral("QRLabel15"), QStringLiteral("ENDEREÇO"), {l, 29, u, 3.5}).fonte(6);
    // Street, dash and district take 52 + 3 + 32 mm, exactly the 87 mm of the inner width;
    // widening one means narrowing another.
    b.campo(QStringLiteral("QRDBText7"), QStringLiteral("Endereco"), {l, 33, 52, 4.5}).fonte(7.5);
    b.texto(QStringLiteral("QRLabel3"), QStringLiteral("-"), {l + 52, 33, 3, 4.5}).fonte(7.5);
    b.campo(QStringLiteral("QRDBText11"), QStringLiteral("Bairro"), {l + 55, 33, u - 55, 4.5}).fonte(7.5);
    b.campo(QStringLiteral("QRDBText8"), QStringLiteral("Cidade"), {l, 38, 40, 4.5}).fonte(7.5);
    b.texto(QStringLiteral("QRLabel11"), QStringLiteral("- "), {l + 40, 38, 3, 4.5}).fonte(7.5);
    b.campo(QStringLiteral("QRDBText9"), QStringLiteral("Estado"), {l + 43, 38, 10, 4.5}).fonte(7.5);
    b.campo(QStringLiteral("QRDBText12"), QStringLiteral("Cep"), {l + 55, 38, u - 55, 4.5}).fonte(7.5);
    b.texto(QStringLiteral("QRLabel18"), QStringLiteral("TELEFONE:"), {l, 44, 18, 4.5}).fonte(7.5, true);
    b.campo(QStringLiteral("QRDBText10"), QStringLiteral("Telefone"), {l + 18, 44, u - 18, 4.5}).fonte(7.5);
    b.campo(QStringLiteral("QRDBText13"), QStringLiteral("Naturalidade"), {l, 49.5, u, 4.5}).fonte(7.5);
}

} // namespace

std::unique_ptr<Relatorio> cartoes(const QSqlDatabase &db, const QList<QVariantMap> &linhas)
{
    auto r = std::make_unique<Relatorio>(QStringLiteral("Carteira de estudante"));
    const ListaImpressa::Escola escola = ListaImpressa::escola(db);
    Relatorio::Banda &b = r->detalhe();
    // A band is 57 + 4 = 61 mm high; the extra 4 mm stay blank under the panels and separate the
    // cards.
    b.altura(AlturaPainel + EntreCartoes);
    frente(b, escola);
    verso(b);
    // the photo read once per card, from the school's photo folder
    const QString pasta = PastaFotosEscola(db.connectionName());
    // The rows arrive as const, so the photos go into a copy and the caller's list keeps its
    // columns unchanged.
    QList<QVariantMap> comFoto = linhas;
    for (QVariantMap &m : comFoto)
        m.insert(QStringLiteral("DadosFoto"), DadosFoto(m.value(QStringLiteral("Foto")), pasta));
    r->dados(comFoto);
    return r;
}

} // namespace CarteiraImpressa
