/*
 * Builds the printable sheets for handing out school material or meals, for a class, a route, or
 * the students without a route. daTurma and daRota check the request and choose a reach, then
 * folha runs the query through alunos, reads the school's data and picks the layout, plano or
 * merenda. The row maps made by alunos are tied to the layouts by key: a field prints the value
 * stored under its name, so a key must be changed on both sides. A null report comes with a
 * message, and the error flag tells a failed read from a choice still to be made.
 */
#include "PlanilhaMaterialMerenda.h"

#include "Comando.h"
#include "IniFile.h"
#include "ListaImpressa.h"
#include "Pasta.h"
#include "Relatorio.h"
#include "SituacaoNoAno.h"
#include "TextosDocumentos.h"

#include <QFile>
#include <QFileInfo>

namespace PlanilhaMaterialMerenda {

namespace {

const QString SecaoIni = QStringLiteral("PlanilhaMaterialMerenda");

// Returns the raw bytes of a picture, or nothing when the name is empty, the file cannot be opened
// or it is over 8 MiB. A relative name is resolved by Pasta::noPrograma, an absolute one is used
// as it is. Callers cannot tell these cases apart; topo just leaves the corner blank.
QByteArray leFigura(const QString &nome)
{
    if (nome.isEmpty())
        return {};
    QFile f(QFileInfo(nome).isAbsolute() ? nome : Pasta::noPrograma(nome));
    // a file far larger than any header picture is not read
    if (!f.open(QIODevice::ReadOnly) || f.size() > 8 * 1024 * 1024)
        return {};
    return f.readAll();
}

// Which students a sheet lists.
enum class Alcance { Turma, Rota, RuralSemRota, UrbanaSemRota, UrbanaSemRotaTurma };

// The students enrolled in the year within the reach, with the modality and sex asked for, by
// name; their transfer mark from their status of the year. Each row as the sheets print it:
// registro (1..n), Aluno (code), Aluno1 (the printed name), endereco, bairro, pai, mae, turma,
// cpf, rg.
QList<QVariantMap> alunos(const QSqlDatabase &db, const Pedido &p, Alcance alcance, QString *erro)
{
    // Values are bound by name as the clauses are added, so each placeholder put into the text
    // needs its entry in v. The year is the one present in every variant.
    Valores v{{QStringLiteral("Tils"), p.ano}};
    QString sql = QStringLiteral(
        "Select taluno.Codigo, taluno.Aluno, taluno.Endereco, taluno.Bairro, taluno.Pai, taluno.Mae, taluno.CPF, "
        "taluno.RG, tmatricula1.Turma1 From taluno, tmatricula1 "
        "Where (taluno.Codigo = tmatricula1.Aluno) and (tmatricula1.Ano = :Tils) ");
    if (p.modalidade != Modalidade::Geral) {
        sql += QStringLiteral(" and tmatricula1.modalidade = :vmodalidade ");
        // Indexed by the enum's number, so the order of the letters must follow the order of
        // Modalidade, and a new value needs a letter here. Geral never reaches this line.
        static const char *const letras[] = {"P", "R", "H"};
        v.insert(QStringLiteral("vmodalidade"), QString(QLatin1String(letras[int(p.modalidade)])));
    }
    if (p.sexo != Sexo::Ambos) {
        sql += QStringLiteral(" and taluno.sexo = :vsexo ");
        v.insert(QStringLiteral("vsexo"), p.sexo == Sexo::Masculino ? QStringLiteral("M") : QStringLiteral("F"));
    }
    // a student without a location counts as urban, an empty route as none: every student
    // falls on one sheet
    const QString rural = QStringLiteral(" and taluno.localizacao = :rural ");
    // In SQL a comparison with null is not true, so "<>" alone would drop the students without a
    // location; the "is null" test keeps them. The route condition below treats null and the empty
    // text alike for the same reason.
    const QString urbana = QStringLiteral(" and (taluno.localizacao is null or taluno.localizacao <> :rural) ");
    const QString semRota = QStringLiteral(" and (taluno.RotaTransporte is null or taluno.RotaTransporte = '') ");
    // Each case adds its own clauses and binds what they name. Tilsar carries the class in one
    // case and the route in another, which works because a query never has both.
    switch (alcance) {
    case Alcance::Turma:
        sql += QStringLiteral(" and (tmatricula1.Turma=:Tilsar) ");
        v.insert(QStringLiteral("Tilsar"), p.turma);
        break;
    case Alcance::Rota:
        sql += QStringLiteral(" and (taluno.RotaTransporte=:Tilsar) ");
        v.insert(QStringLiteral("Tilsar"), p.rota);
        break;
    case Alcance::UrbanaSemRotaTurma:
        sql += QStringLiteral(" and (tmatricula1.Turma=:turma) ") + urbana + semRota;
        v.insert(QStringLiteral("turma"), p.turma);
        break;
    case Alcance::RuralSemRota: sql += rural + semRota; break;
    case Alcance::UrbanaSemRota: sql += urbana + semRota; break;
    }
    // These are the three reaches whose text contains :rural. The other two do not mention it, so
    // it is not bound for them.
    if (alcance != Alcance::Turma && alcance != Alcance::Rota)
        v.insert(QStringLiteral("rural"), QStringLiteral("R"));
    // The class and the code break ties between equal names, which keeps the numbering the same
    // from one printing to the next.
    sql += QStringLiteral(" Order By taluno.Aluno, tmatricula1.Turma1, taluno.Codigo");
    const QList<QVariantMap> lidos = linhas(db, sql, v, erro);
    if (!erro->isEmpty())
        return {};
    QStringList codigos;
    for (const QVariantMap &a : lidos)
        codigos << a.value(QStringLiteral("Codigo")).toString();
    // The statuses are fetched for the whole list of codes in one call, then looked up by code in
    // the loop.
    const SituacoesAno situacoes = SituacoesNoAno(db, codigos, p.ano);
    // A sheet without its transfer marks would look complete, so a failure here gives up the rows
    // already read.
    if (!situacoes.ok()) {
        *erro = situacoes.erro;
        return {};
    }
    // The class is left out of the name on a class's own sheet, whose heading shows it, and on the
    // meal sheets, where merenda prints turma as a separate field.
    const bool comTurma = alcance != Alcance::Turma && p.tipo == Tipo::Material;
    QList<QVariantMap> r;
    for (const QVariantMap &a : lidos) {
        const QString codigo = a.value(QStringLiteral("Codigo")).toString();
        const QString nome = a.value(QStringLiteral("Aluno")).toString();
        const QString turma = a.value(QStringLiteral("Turma1")).toString();
        // With comTurma, a student "Ana" of class "5A" prints as "Ana (5A)". If her status letter
        // is "T" she prints as "Ana" followed by MarcaTransferido, without the class.
        const QString marca = situacoes.letra(codigo) == QStringLiteral("T") ? MarcaTransferido : QString();
        // on a route's material sheet an active student carries his class
        const QString aluno1 =
            comTurma && marca.isEmpty() ? QString(nome + QStringLiteral(" (") + turma + u')') : QString(nome + marca);
        // The size is read before the row is appended, so the first row gets 0 + 1 = 1 and the
        // numbers run without gaps.
        r << QVariantMap{{QStringLiteral("registro"), int(r.size()) + 1},
                         {QStringLiteral("Aluno"), codigo},
                         {QStringLiteral("Aluno1"), aluno1},
                         {QStringLiteral("endereco"), a.value(QStringLiteral("Endereco"))},
                         {QStringLiteral("bairro"), a.value(QStringLiteral("Bairro"))},
                         {QStringLiteral("pai"), a.value(QStringLiteral("Pai"))},
                         {QStringLiteral("mae"), a.value(QStringLiteral("Mae"))},
                         {QStringLiteral("turma"), turma},
                         {QStringLiteral("cpf"), a.value(QStringLiteral("CPF"))},
                         {QStringLiteral("rg"), a.value(QStringLiteral("RG"))}};
    }
    return r;
}

// The pictures at the corners and the two lines of the installation between them; the y under
// the lines.
double topo(Relatorio::Banda &cab, const Cabecalho &c, double w)
{
    // The lines of text start 4 past the left picture and end 4 before the right one. With w = 277
    // they are 277 - 44 - 8 = 225 wide, from x = 26 to 251.
    const double lado = 22;
    if (!c.figuraEsquerda.isEmpty())
        cab.imagem(QStringLiteral("imgEsquerda"), c.figuraEsquerda, {0, 0, lado, lado});
    if (!c.figuraDireita.isEmpty())
        cab.imagem(QStringLiteral("imgDireita"), c.figuraDireita, {w - lado, 0, lado, lado});
    if (!c.secretaria.isEmpty())
        cab.texto(QStringLiteral("lbSecretaria"), c.secretaria, {lado + 4, 1, w - 2 * lado - 8, 6})
            .fonte(12, true)
            .alinha(Qt::AlignCenter);
    if (!c.municipio.isEmpty())
        cab.texto(QStringLiteral("lbMunicipio"), c.municipio, {lado + 4, 7, w - 2 * lado - 8, 5})
            .fonte(10, true)
            .alinha(Qt::AlignCenter);
    // The same value is returned whether or not pictures and lines are present, so the rest of the
    // page does not move. The pictures reach down to 22, below this y, and callers must keep clear
    // of the corners until then.
    return 13;
}

// A row of column heads, framed, from x = 0; each head's id and text, and its width.
struct Coluna
{
    const char *id;
    QString titulo;
    double largura;
};

// Lays the heads side by side, each starting where the previous one ends, and sets the band's
// height to the bottom of the row. Passing the same column list to celulas is what keeps the boxes
// under their heads.
void cabecalhos(Relatorio::Banda &banda, const QList<Coluna> &colunas, double y, double alto)
{
    double x = 0;
    for (const Coluna &c : colunas) {
        banda.texto(QLatin1String(c.id), c.titulo, {x, y, c.largura, alto})
            .fonte(8, true)
            .alinha(Qt::AlignCenter)
            .estica()
            .borda();
        x += c.largura;
    }
    banda.altura(y + alto);
}

// The ruled cells of a row, one per column.
void celulas(Relatorio::Banda &banda, const QList<Coluna> &colunas, double alto)
{
    double x = 0;
    for (const Coluna &c : colunas) {
        // The prefix keeps the ids of the boxes distinct from those of the heads, which come from
        // the same list.
        banda.caixa(QStringLiteral("c_") + QLatin1String(c.id), {x, 0, c.largura, alto});
        x += c.largura;
    }
    banda.altura(alto);
}

// The material sheet. rotulo and alvo are the label and the name of what is listed, such as
// "TURMA" and the class's name; an empty etapa leaves its label out.
std::unique_ptr<Relatorio> plano(const ListaImpressa::Escola &escola, const Cabecalho &c, const QString &rotulo,
                                 const QString &alvo, const QString &etapa, const QList<QVariantMap> &linhas)
{
    auto r = std::make_unique<Relatorio>(QStringLiteral("Planilha de Distribuição de Material"));
    r->paisagem();
    r->semRegistrosImprime();
    const double w = r->larguraUtil();
    auto &cab = r->cabecalhoPagina();
    // topo gives 13, so the two titles run from 13 to 23 beside the pictures, inset by 26 on both
    // sides. The school's line starts at 25, under the pictures, and can use the full width.
    double y = topo(cab, c, w);
    cab.texto(QStringLiteral("lbTitulo1"),
              QStringLiteral("PLANILHA DE ORGANIZAÇÃO DO PLANO DE ESTUDO EMERGENCIAL DAS AULAS REMOTAS          "),
              {26, y, w - 52, 5})
        .fonte(10, true)
        .alinha(Qt::AlignCenter);
    cab.texto(QStringLiteral("lbTitulo2"),
              QStringLiteral("REALIZADAS PELA DIRETORA, COORDENADORA E PROFESSORES DA ESCOLA"), {26, y + 5, w - 52, 5})
        .fonte(10, true)
        .alinha(Qt::AlignCenter);
    y += 12;
    cab.texto(QStringLiteral("lbEscola"), QStringLiteral("ESCOLA"), {0, y, 16, 5}).fonte(9, true);
    cab.texto(QStringLiteral("Empresa"), escola.Empresa, {16, y, w - 16, 5}).fonte(9);
    y += 5;
    cab.texto(QStringLiteral("ppLabel19"), rotulo, {0, y, 16, 5}).fonte(9, true);
    // The name ends at w - 34, which leaves a gap of 4 before the stage label at w - 30.
    cab.texto(QStringLiteral("ppLabel17"), alvo, {16, y, w - 50, 5}).fonte(9);
    if (!etapa.isEmpty())
        cab.texto(QStringLiteral("ppLabel49"), etapa, {w - 30, y, 30, 5}).fonte(9, true).alinha(Qt::AlignRight);
    y += 7;
    cab.texto(QStringLiteral("lbEntrega"), QStringLiteral("ENTREGA DE ATIVIDADES PARA PAIS, RESPONSÁVEL E ALUNO"),
              {0, y, w, 6})
        .fonte(10, true)
        .alinha(Qt::AlignCenter)
        .borda();
    cab.altura(y + 6);

    // The last column takes what the others leave: 118 is 28 + 28 + 62, so with w = 277 it gets
    // 277 - 26 - 94 - 118 = 39. Changing a fixed width means changing that sum too. The width of
    // the first column is also the left edge of the detail fields.
    const double semana = 26, aluno = 94;
    const QList<Coluna> colunas{
        {"lbSemana", QStringLiteral("SEMANA/DATA"), semana},
        {"lbAluno", QStringLiteral("ALUNO"), aluno},
        {"lbVia", QStringLiteral("VIA DE ACESSO"), 28},
        {"lbRecebimento", QStringLiteral("DO RECEBIMENTO"), 28},
        {"lbAssinatura", QStringLiteral("ASSINATURA DO PAI/RESPONSÁVEL/ALUNO"), 62},
        {"lbAcompanhamento", QStringLiteral("ACOMPANHAMENTO DO ACESSO"), w - semana - aluno - 118}};
    cabecalhos(r->colunas(), colunas, 0, 9);
    auto &d = r->detalhe();
    // The three fields are 4 high at y = 1, 5 and 9, so they end at 13, inside the cell of 14. The
    // remaining columns have boxes and no fields, to be filled in by hand.
    celulas(d, colunas, 14);
    d.campo(QStringLiteral("Aluno1"), QStringLiteral("Aluno1"), {semana + 1, 1, aluno - 2, 4}).fonte(8, true);
    d.campo(QStringLiteral("endereco"), QStringLiteral("endereco"), {semana + 1, 5, aluno - 2, 4}).fonte(7);
    d.campo(QStringLiteral("bairro"), QStringLiteral("bairro"), {semana + 1, 9, aluno - 2, 4}).fonte(7);

    auto &rodape = r->rodapePagina();
    rodape.texto(QStringLiteral("lbGestoras"), QStringLiteral("ASSINATURAS DAS GESTORAS"), {0, 2, w, 5})
        .fonte(9, true)
        .alinha(Qt::AlignCenter);
    // Divides the width in thirds and insets each line by 10 on both sides. With w = 270 the lines
    // run from 10 to 80, 100 to 170 and 190 to 260.
    for (int i = 0; i < 3; ++i)
        rodape.linha(QStringLiteral("lnGestora") + QString::number(i + 1), {i * w / 3 + 10, 16, w / 3 - 20, 0});
    rodape.altura(18);
    r->dados(linhas);
    return r;
}

// The meal sheet, laid out like plano but with numbered rows, parents and documents. Here etapa is
// a centred line of its own, and its space is kept even when it is empty.
std::unique_ptr<Relatorio> merenda(const ListaImpressa::Escola &escola, const Cabecalho &c, const QString &etapa,
                                   const QList<QVariantMap> &linhas)
{
    auto r = std::make_unique<Relatorio>(QStringLiteral("Planilha de Entrega da Merenda Escolar"));
    r->paisagem();
    r->semRegistrosImprime();
    const double w = r->larguraUtil();
    auto &cab = r->cabecalhoPagina();
    // The school's line starts at 15, still beside the pictures, hence its x of 26. The next text
    // starts at 23, just under them, and may begin at x = 0.
    double y = topo(cab, c, w) + 2;
    cab.texto(QStringLiteral("lbEscola"), QStringLiteral("ESCOLA"), {26, y, 16, 5}).fonte(9, true);
    cab.texto(QStringLiteral("Empresa"), escola.Empresa, {42, y, 105, 5}).fonte(9);
    // the date and the year of the handing out, written by hand
    cab.texto(QStringLiteral("lbDataEntrega"), QStringLiteral("DATA"), {150, y, 12, 5}).fonte(9, true);
    cab.caixa(QStringLiteral("cxData"), {162, y, 30, 5});
    cab.texto(QStringLiteral("lbAno"), QStringLiteral("ANO"), {196, y, 10, 5}).fonte(9, true);
    cab.caixa(QStringLiteral("cxAno"), {206, y, 20, 5});
    y += 8;
    cab.texto(QStringLiteral("lbTexto1"),
              QStringLiteral("Distribuição de gêneros alimentícios adquiridos com recursos do PNAE para alunos da rede "
                             "pública municipal de ensino, durante a "),
              {0, y, w, 5})
        .fonte(9)
        .alinha(Qt::AlignCenter);
    cab.texto(QStringLiteral("lbTexto2"),
              QStringLiteral("suspensão das aulas devido às medidas de combate ao novo Coronavírus (COVID-19)"),
              {0, y + 5, w, 5})
        .fonte(9)
        .alinha(Qt::AlignCenter);
    y += 11;
    if (!etapa.isEmpty())
        cab.texto(QStringLiteral("ppLabel39"), etapa, {0, y, w, 5}).fonte(10, true).alinha(Qt::AlignCenter);
    cab.altura(y + 6);

    // The fixed columns add up to 212 (10 + 100 + 70 + 32), and the last one takes the rest, 65
    // with w = 277. The detail fields use these positions as plain numbers: 11, 111 and 181 are
    // the column edges 10, 110 and 180 plus a margin of 1, so a new width must be carried over to
    // them.
    const QList<Coluna> colunas{{"lbNumero", QStringLiteral("Nº"), 10},
                                {"lbNome", QStringLiteral(" NOME DO ALUNO"), 100},
                                {"lbPais", QStringLiteral("PAIS/RESPONSÁVEIS"), 70},
                                {"lbDocumentos", QStringLiteral("CPF/RG"), 32},
                                {"lbRecebedor", QStringLiteral("NOME DO RESPONSÁVEL PELO RECEBIMENTO"), w - 212}};
    cabecalhos(r->colunas(), colunas, 0, 8);
    auto &d = r->detalhe();
    celulas(d, colunas, 13);
    d.campo(QStringLiteral("registro"), QStringLiteral("registro"), {0, 0, 10, 13}).fonte(8).alinha(Qt::AlignCenter);
    d.campo(QStringLiteral("Aluno1"), QStringLiteral("Aluno1"), {11, 0.5, 98, 4}).fonte(8, true);
    d.campo(QStringLiteral("turma"), QStringLiteral("turma"), {11, 4.5, 98, 4}).fonte(7);
    d.campo(QStringLiteral("endereco"), QStringLiteral("endereco"), {11, 8.5, 62, 4}).fonte(7);
    // The address and the district share the third line of the name's cell: 11 to 73 and 73 to
    // 109, short of the edge at 110.
    d.campo(QStringLiteral("bairro"), QStringLiteral("bairro"), {73, 8.5, 36, 4}).fonte(7);
    d.campo(QStringLiteral("pai"), QStringLiteral("pai"), {111, 1.5, 68, 4}).fonte(7);
    d.campo(QStringLiteral("mae"), QStringLiteral("mae"), {111, 6.5, 68, 4}).fonte(7);
    d.campo(QStringLiteral("cpf"), QStringLiteral("cpf"), {181, 1.5, 30, 4}).fonte(7);
    d.campo(QStringLiteral("rg"), QStringLiteral("rg"), {181, 6.5, 30, 4}).fonte(7);
    r->dados(linhas);
    return r;
}

// The common path of all the sheets: rows, school, layout. mensagem must be a valid pointer, while
// erro may be null. An empty list of students is not treated as a failure and still gives a
// report.
std::unique_ptr<Relatorio> folha(const QSqlDatabase &db, const Pedido &p, const Cabecalho &c, Alcance alcance,
                                 QString *mensagem, bool *erro)
{
    QString falha;
    const QList<QVariantMap> rows = alunos(db, p, alcance, &falha);
    ListaImpressa::Escola escola;
    // The school is read only after the students were, so the message kept is that of the first
    // failure.
    if (falha.isEmpty())
        escola = ListaImpressa::escola(db, &falha);
    if (!falha.isEmpty()) {
        *mensagem = falha;
        if (erro)
            *erro = true;
        return nullptr;
    }
    const bool daTurma = alcance == Alcance::Turma;
    // the stage is printed on the sheets of a class only
    const QString etapa = daTurma ? QStringLiteral("ETAPA: ") + QString::number(p.etapa) : QString();
    if (p.tipo == Tipo::Merenda)
        return merenda(escola, c, etapa, rows);
    // For the sheets without a route, p.rota holds the chosen "Sem Rota" text, and that text is
    // printed beside "ROTA".
    return plano(escola, c, daTurma ? QStringLiteral("TURMA") : QStringLiteral("ROTA"), daTurma ? p.nomeTurma : p.rota,
                 etapa, rows);
}

// Run first by both entry points, so a message or flag left from an earlier call cannot be taken
// for the result of this one.
void limpa(QString *mensagem, bool *erro)
{
    mensagem->clear();
    if (erro)
        *erro = false;
}

} // namespace

// Reads the page head from padroes.ini on each call, so an edited file counts from the next
// printing. If the file cannot be loaded the head stays empty, and the sheets print without its
// lines and pictures.
Cabecalho cabecalhoEntregue()
{
    const QString padroes = Pasta::noPrograma(QStringLiteral("padroes.ini"));
    IniFile ini(padroes);
    Cabecalho c;
    if (!ini.carrega())
        return c;
    c.secretaria = ini.le(SecaoIni, QStringLiteral("Secretaria"));
    c.municipio = ini.le(SecaoIni, QStringLiteral("Municipio"));
    c.figuraEsquerda = leFigura(ini.le(SecaoIni, QStringLiteral("FiguraEsquerda")));
    c.figuraDireita = leFigura(ini.le(SecaoIni, QStringLiteral("FiguraDireita")));
    return c;
}

std::unique_ptr<Relatorio> daTurma(const QSqlDatabase &db, const Pedido &pedido, const Cabecalho &cabecalho,
                                   QString *mensagem, bool *erro)
{
    limpa(mensagem, erro);
    // A class not yet chosen is reported with the flag still false, which lets the caller show it
    // as information and not as an error.
    if (pedido.nomeTurma.isEmpty()) {
        *mensagem = TextosDocumentos::SelecioneTurma;
        return nullptr;
    }
    return folha(db, pedido, cabecalho, Alcance::Turma, mensagem, erro);
}

std::unique_ptr<Relatorio> daRota(const QSqlDatabase &db, const Pedido &pedido, const Cabecalho &cabecalho,
                                  QString *mensagem, bool *erro)
{
    limpa(mensagem, erro);
    // -1 means the edit holds a route's name or nothing; 0 to 2 is the position of a "Sem Rota"
    // text. The match is exact, so a text that differs in case or spacing is searched for as a
    // route.
    const int semRota = int(TextosSemRota.indexOf(pedido.rota));
    if (semRota < 0 && pedido.rota.isEmpty()) {
        *mensagem = RotaNaoSelecionada;
        return nullptr;
    }
    // Only the third "Sem Rota" choice is limited to a class, so only it needs one chosen.
    if (semRota == 2 && pedido.nomeTurma.isEmpty()) {
        *mensagem = TextosDocumentos::SelecioneTurma;
        return nullptr;
    }
    // The order must follow TextosSemRota: the second text gives semRota = 1 and so UrbanaSemRota.
    // A text added there needs its reach here, or the index would run past the array.
    static const Alcance alcances[] = {Alcance::RuralSemRota, Alcance::UrbanaSemRota, Alcance::UrbanaSemRotaTurma};
    return folha(db, pedido, cabecalho, semRota < 0 ? Alcance::Rota : alcances[semRota], mensagem, erro);
}

} // namespace PlanilhaMaterialMerenda
