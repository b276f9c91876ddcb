/*
 * The printed sheets are built here as banded reports, from school, class and student data that
 * the caller has already read. A builder creates its report through nova, measures the usable
 * width, places the headings in the page header and one student's cells in the detail band, then
 * hands over one map per student. Detail fields find their values by key, so the keys in the maps
 * must match the names given to campo. ColunasSemanas differs: it draws the week headings onto a
 * band that its caller owns.
 */
#include "FolhasRemotas.h"

#include "Rotinas.h"

#include <tuple>

namespace FolhasRemotas {

namespace {

constexpr double kMargem = 6.35;

// Orientation and margins are set before the report is returned, because the builders ask for
// larguraUtil straight afterwards and lay out their columns against that width.
std::unique_ptr<Relatorio> nova(const QString &nome, bool paisagem)
{
    auto r = std::make_unique<Relatorio>(nome);
    r->paisagem(paisagem).margens(kMargem, kMargem, kMargem, kMargem);
    return r;
}

// A heading cell: bold, centred, framed, its text wrapped.
Relatorio::Item &titulo(Relatorio::Banda &b, const QString &id, const QString &texto, QRectF mm, double pontos = 7)
{
    return b.texto(id, texto, mm).fonte(pontos, true).alinha(Qt::AlignCenter).estica().borda();
}

// The logos at the two top corners of a sheet that lays out its own header.
void logos(Relatorio::Banda &b, const Relatorio::Escola &escola, double largura, double w = 22, double h = 20)
{
    // The right logo is placed back from the right edge by its own width. Centred header text has
    // to stay clear of both, so callers that pass another w must also move their text area.
    b.imagem(QStringLiteral("logo"), escola.logo, {0, 0, w, h}).alinha(Qt::AlignLeft | Qt::AlignTop);
    b.imagem(QStringLiteral("logodireita"), escola.logodireita, {largura - w, 0, w, h})
        .alinha(Qt::AlignRight | Qt::AlignTop);
}

// These keys are the ones the detail fields ask for. All four are filled for each sheet, although
// EntregaLivro and Devolutiva print only the name.
QList<QVariantMap> dadosAlunos(const QList<Aluno> &alunos)
{
    QList<QVariantMap> r;
    for (const Aluno &a : alunos)
        r << QVariantMap{{QStringLiteral("codigo"), a.codigo},
                         {QStringLiteral("aluno"), a.nome},
                         {QStringLiteral("endereco"), a.endereco},
                         {QStringLiteral("bairro"), a.bairro}};
    return r;
}

} // namespace

Relatorio::Escola cabecalhoSemEscola(const Relatorio::Escola &escola)
{
    // Only the copy loses the name. The caller uses the same school record for the sheets of
    // several classes, so it must stay whole.
    Relatorio::Escola e = escola;
    e.Empresa.clear();
    return e;
}

// The mark becomes part of the name and prints in the same field. Nothing checks for an earlier
// mark, so a second call on the same name would add it twice.
QString nomeTransferido(const QString &nome) { return nome + QStringLiteral(" (Transferido(a) )"); }

std::unique_ptr<Relatorio> EntregaLivro(const Relatorio::Escola &escola, const QString &turma,
                                        const QList<Aluno> &alunos)
{
    auto r = nova(QStringLiteral("Entrega de Livro Didático"), false);
    r->escola(cabecalhoSemEscola(escola));
    const double w = r->larguraUtil();
    auto &cab = r->cabecalhoPagina();
    cab.texto(QStringLiteral("lbTitulo"), QStringLiteral("ENTREGA DOS LIVROS DIDÁTICOS"), {0, 0, w, 6})
        .fonte(12, true)
        .alinha(Qt::AlignCenter);
    cab.texto(QStringLiteral("Turma"), QStringLiteral("TURMA : ") + turma, {0, 7, w, 6}).fonte(10, true);
    cab.texto(QStringLiteral("lbDeclaracao"), QStringLiteral("DECLARAÇÃO"), {0, 14, w, 6})
        .fonte(11, true)
        .alinha(Qt::AlignCenter);
    // The text wraps inside a cell that ends at 31, just above the column headings at 33; a longer
    // declaration needs those headings moved down.
    cab.texto(QStringLiteral("Declaracao"),
              QStringLiteral("ASSUMO, SOB AS PENALIDADES DA LEI, A RESPONSABILIDADE DE DEVOLVER OS LIVROS DIDÁTICOS "
                             "RECEBIDOS NESTA DATA EM PERFEITO ESTADO DE CONSERVAÇÃO AO TÉRMINO DO ANO LETIVO OU EM "
                             "CASO DE TRANSFERÊNCIA OU DESISTÊNCIA."),
              {0, 20, w, 11})
        .fonte(9)
        .estica();
    // The columns run from 0 to 110 for the name, 110 to 142 for the date and 142 to the right
    // edge for the signature. The detail band repeats these edges, so change both together.
    cab.texto(QStringLiteral("lbAluno"), QStringLiteral("ALUNO"), {0, 33, 110, 5}).fonte(9, true);
    cab.texto(QStringLiteral("lbData"), QStringLiteral("DATA"), {110, 33, 32, 5})
        .fonte(9, true)
        .alinha(Qt::AlignCenter);
    cab.texto(QStringLiteral("lbAssinatura"), QStringLiteral("ASSINATURA DO RESPONSÁVEL"), {142, 33, w - 142, 5})
        .fonte(9, true)
        .alinha(Qt::AlignCenter);
    cab.linha(QStringLiteral("lnColunas"), {0, 38.5, w, 0});
    // The height has to cover the lowest item, the rule at 38.5.
    cab.altura(39);

    auto &det = r->detalhe();
    det.campo(QStringLiteral("aluno"), QStringLiteral("aluno"), {0, 2, 110, 6}).fonte(9);
    // Fixed text, not a field: the date is filled in by hand. The signature column has no item at
    // all, which leaves it blank above the rule.
    det.texto(QStringLiteral("Data"), QStringLiteral("____/____/_______"), {110, 2, 32, 6})
        .fonte(9)
        .alinha(Qt::AlignCenter);
    det.linha(QStringLiteral("lnAluno"), {0, 9, w, 0});
    det.altura(10);
    r->dados(dadosAlunos(alunos));
    return r;
}

std::unique_ptr<Relatorio> Devolutiva(const Relatorio::Escola &escola, const QString &turma, const QString &semana,
                                      const QList<Aluno> &alunos)
{
    auto r = nova(QStringLiteral("Devolutiva das Atividades Remotas"), false);
    const double w = r->larguraUtil();
    auto &cab = r->cabecalhoPagina();
    // This sheet does not call r->escola; it draws the logos and prints the school's name as one
    // of its own centred lines.
    logos(cab, escola, w);
    // The logos are 22 wide, so 24 is kept free on each side, which leaves w - 48 between them.
    const QRectF meio{24, 0, w - 48, 5};
    // Each heading line is the same rectangle moved down by y, so a call states only its offset,
    // size and weight.
    auto linha = [&](const char *id, const QString &texto, double y, double pontos, bool negrito) {
        cab.texto(QLatin1String(id), texto, meio.translated(0, y)).fonte(pontos, negrito).alinha(Qt::AlignCenter);
    };
    linha("lbSecretaria", QStringLiteral("SECRETARIA MUNICIPAL DA EDUCAÇÃO, ESPORTE E CULTURA"), 0, 10, true);
    linha("Empresa", escola.Empresa, 5, 10, true);
    linha("lbCurso", QStringLiteral("CURSO: ENSINO FUNDAMENTAL OU INFANTIL"), 10, 9, false);
    linha("lbMantenedora", QStringLiteral("ENTIDADE MANTENEDORA: PREFEITURA MUNICIPAL DE MURUTANÃ"), 15, 9, false);
    cab.texto(QStringLiteral("Turma"), QStringLiteral("TURMA : ") + turma, {0, 23, 100, 6}).fonte(10, true);
    // With an empty week text only the caption is printed. Both cells start at 23, below the
    // logos, which end at 20.
    cab.texto(QStringLiteral("Semana"), QStringLiteral("SEMANA DE ") + semana, {100, 23, w - 100, 6}).fonte(10, true);
    cab.texto(QStringLiteral("lbTitulo"), QStringLiteral("FICHA DEVOLUTIVA DE ATIVIDADES"), {0, 30, w, 7})
        .fonte(12, true)
        .alinha(Qt::AlignCenter);
    // Column edges are 0, 32 and 127, and the last column takes the rest of the width. The row
    // below uses the same first two, and the space from 127 on stays blank for the signature.
    cab.texto(QStringLiteral("lbData"), QStringLiteral("DATA"), {0, 39, 32, 5}).fonte(9, true).alinha(Qt::AlignCenter);
    cab.texto(QStringLiteral("lbAluno"), QStringLiteral("ALUNO"), {32, 39, 95, 5}).fonte(9, true);
    cab.texto(QStringLiteral("lbResponsavel"), QStringLiteral("PAI/MÃE OU RESPONSÁVEL"), {127, 39, w - 127, 5})
        .fonte(9, true)
        .alinha(Qt::AlignCenter);
    cab.linha(QStringLiteral("lnColunas"), {0, 44.5, w, 0});
    cab.altura(45);

    auto &det = r->detalhe();
    det.texto(QStringLiteral("Data"), QStringLiteral("___/____/______"), {0, 2, 32, 6})
        .fonte(9)
        .alinha(Qt::AlignCenter);
    det.campo(QStringLiteral("aluno"), QStringLiteral("aluno"), {32, 2, 95, 6}).fonte(9, true);
    det.linha(QStringLiteral("lnAluno"), {0, 9, w, 0});
    det.altura(10);
    r->dados(dadosAlunos(alunos));
    return r;
}

std::unique_ptr<Relatorio> EntregaDevolucao(const Relatorio::Escola &escola, const QString &turma,
                                            const QString &semanaDevolucao, const QString &semanaEntrega,
                                            const QList<Aluno> &alunos)
{
    auto r = nova(QStringLiteral("Entrega/Devolução de Atividades"), true);
    const double w = r->larguraUtil();
    auto &cab = r->cabecalhoPagina();
    logos(cab, escola, w, 25, 22);
    // The logos are 25 wide here, so the free space grows to 27 on each side and the text area is
    // w - 54.
    const QRectF meio{27, 0, w - 54, 5};
    // The reference return type is needed for the .cor call below: a deduced type would drop the
    // reference, and the colour would not reach the item in the band.
    auto linha = [&](const char *id, const QString &texto, double y, double pontos) -> Relatorio::Item & {
        return cab.texto(QLatin1String(id), texto, meio.translated(0, y)).fonte(pontos, true).alinha(Qt::AlignCenter);
    };
    linha("lbSecretaria", QStringLiteral("SECRETARIA MUNICIPAL DA EDUCAÇÃO ESPORTE E CULTURA"), 0, 10);
    linha("lbMunicipio", QStringLiteral("MURUTANÃ - RUVALEMA"), 4.5, 9);
    linha("lbPlanilha1",
          QStringLiteral("PLANILHA DE ORGANIZAÇÃO DO PLANO DE ESTUDO EMERGENCIAL DAS AULAS REMOTAS          "), 9, 9);
    linha("lbPlanilha2", QStringLiteral("REALIZADAS PELA DIRETORA, COORDENADORA E PROFESSORES DA ESCOLA"), 13.5, 9);
    linha("lbEntregaDevolucao", QStringLiteral("ENTREGA/DEVOLUÇÃO DE ATIVIDADES PARA PAIS, RESPONSÁVEL E ALUNO"), 18.5,
          11)
        .cor(QColor(255, 128, 0));
    cab.texto(QStringLiteral("lbEscola"), QStringLiteral("ESCOLA"), {0, 25, 160, 3}).fonte(6);
    cab.texto(QStringLiteral("Empresa"), escola.Empresa, {0, 28, 160, 5}).fonte(9, true);
    cab.texto(QStringLiteral("lbTurma"), QStringLiteral("TURMA"), {165, 25, w - 165, 3}).fonte(6);
    cab.texto(QStringLiteral("Turma"), turma, {165, 28, w - 165, 5}).fonte(9, true);

    constexpr double y = 35, kAluno = 90, kSemana = 22, kData = 25;
    // What the name column leaves is split evenly between the two blocks, and the responsible
    // person's cell takes what the week and date cells leave. With a width of 280, a block is (280
    // - 90) / 2 = 95 and that cell is 95 - 22 - 25 = 48.
    const double kBloco = (w - kAluno) / 2;
    const double kResponsavel = kBloco - kSemana - kData;
    titulo(cab, QStringLiteral("lbAluno"), QStringLiteral("ALUNO"), {0, y, kAluno, 14}, 9);
    struct Bloco
    {
        // Appended to the item names in both bands, so the two blocks do not share a name, as in
        // "lbDataDevolucao" and "lbDataEntrega".
        const char *id;
        QString semana, data, responsavel;
    };
    const Bloco blocos[] = {
        {"Devolucao", semanaDevolucao, QStringLiteral("DATA\nDEVOLUÇÃO"),
         QStringLiteral("RESPONSÁVEL PELA DEVOLUÇÃO\nPAI, ALUNO OU RESPONSÁVEL")},
        {"Entrega", semanaEntrega, QStringLiteral("DATA\nENTREGA"),
         QStringLiteral("RESPONSÁVEL POR RECEBER\nPAI, ALUNO OU RESPONSÁVEL")},
    };
    // Indexed with the same b as blocos: the first colour belongs to the return block, the second
    // to the hand-out block.
    const QColor fundos[] = {QColor(255, 222, 173), QColor(204, 238, 204)};
    auto &det = r->detalhe();
    det.caixa(QStringLiteral("cxAluno"), {0, 0, kAluno, 12});
    det.caixa(QStringLiteral("faixaAluno"), {0, 0, kAluno, 5}, 0).preenche(QColor(217, 217, 217));
    // The three lines fill the box of 12 exactly: the name down to 5 over the grey strip, the
    // address to 8.5 and the district to 12.
    det.campo(QStringLiteral("aluno"), QStringLiteral("aluno"), {1, 0, kAluno - 2, 5}).fonte(8, true);
    det.campo(QStringLiteral("endereco"), QStringLiteral("endereco"), {1, 5, kAluno - 2, 3.5}).fonte(7);
    det.campo(QStringLiteral("bairro"), QStringLiteral("bairro"), {1, 8.5, kAluno - 2, 3.5}).fonte(7);
    for (int b = 0; b < 2; ++b) {
        const Bloco &bl = blocos[b];
        const QString id = QLatin1String(bl.id);
        // The first block starts at 90 and the second one block further on. With a width of 280
        // these are 90 and 185, and the second ends at 280.
        const double x = kAluno + b * kBloco;
        // The week text spans the block with a height of 5, and the three captions under it take
        // 9; together they match the 14 of the "ALUNO" heading.
        titulo(cab, QStringLiteral("Semana") + id, bl.semana, {x, y, kBloco, 5}, 8);
        titulo(cab, QStringLiteral("lbSemana") + id, QStringLiteral("SEMANA"), {x, y + 5, kSemana, 9});
        titulo(cab, QStringLiteral("lbData") + id, bl.data, {x + kSemana, y + 5, kData, 9});
        titulo(cab, QStringLiteral("lbResponsavel") + id, bl.responsavel,
               {x + kSemana + kData, y + 5, kResponsavel, 9});
        // left blank for the dates and signatures
        det.caixa(QStringLiteral("cxSemana") + id, {x, 0, kSemana, 12}).preenche(fundos[b]);
        det.caixa(QStringLiteral("cxData") + id, {x + kSemana, 0, kData, 12}).preenche(fundos[b]);
        det.caixa(QStringLiteral("cxResponsavel") + id, {x + kSemana + kData, 0, kResponsavel, 12}).preenche(fundos[b]);
    }
    cab.altura(y + 14);
    // Equal to the height of the boxes, so consecutive rows join into a grid without gaps.
    det.altura(12);

    auto &rod = r->rodapePagina();
    // The caption takes only the top of the box; the rest is room for the signatures.
    rod.caixa(QStringLiteral("cxGestoras"), {0, 0, w, 12});
    rod.texto(QStringLiteral("lbGestoras"), QStringLiteral("ASSINATURAS DAS GESTORAS"), {2, 0.5, 80, 4}).fonte(8, true);
    rod.altura(12);
    r->dados(dadosAlunos(alunos));
    return r;
}

std::unique_ptr<Relatorio> Questionario(const Relatorio::Escola &escola, const QString &turma,
                                        const QList<LinhaQuestionario> &linhas)
{
    auto r = nova(QStringLiteral("Questionário sobre uso Internet"), true);
    r->escola(cabecalhoSemEscola(escola));
    const double w = r->larguraUtil();
    auto &cab = r->cabecalhoPagina();
    cab.texto(QStringLiteral("lbTitulo"), QStringLiteral("QUESTIONÁRIO SOBRE USO E ACESSO A INTERNET"), {0, 0, w, 6})
        .fonte(11, true)
        .alinha(Qt::AlignCenter);
    cab.texto(QStringLiteral("Turma"), turma, {0, 7, w, 6}).fonte(10, true).alinha(Qt::AlignCenter);

    constexpr double y = 15, kAluno = 84, kSimNao = 15, kTipo = 17;
    titulo(cab, QStringLiteral("lbAluno"), QStringLiteral("ALUNO"), {0, y, kAluno, 14}, 8);
    using M = RegrasRemotas::MarcasQuestionario;
    // One table drives the headings, the detail fields and the data, so an answer added here
    // appears in all three. The pointer to member in each entry says which flag of the student's
    // marks fills that cell.
    struct Pergunta
    {
        const char *id;
        QString texto;
        QList<std::tuple<const char *, QString, bool M::*>> caixas;
        // The width of one answer cell, not of the whole question.
        double largura;
    };
    const QString sim = QStringLiteral("SIM"), nao = QStringLiteral("NÃO");
    // The answer cells take 30 + 30 + 68 + 30 = 158 after the name's 84, so the telephone column
    // starts at 242. A new answer or a wider cell comes out of that last column, which must stay
    // wide enough for a number.
    const Pergunta perguntas[] = {
        {"lbComputador",
         QStringLiteral("VOCÊ TEM COMPUTADOR EM CASA?"),
         {{"CompSim", sim, &M::computadorSim}, {"CompNao", nao, &M::computadorNao}},
         kSimNao},
        {"lbInternet",
         QStringLiteral("VOCÊ TEM ACESSO A INTERNET EM CASA?"),
         {{"NetSim", sim, &M::internetSim}, {"NetNao", nao, &M::internetNao}},
         kSimNao},
        {"lbConexao",
         QStringLiteral("QUAL TIPO DE CONEXÃO DE INTERNET?"),
         {{"Cabo", QStringLiteral("CABO"), &M::cabo},
          {"Wifi", QStringLiteral("WIFI"), &M::wifi},
          {"Dados", QStringLiteral("DADOS MÓVEIS"), &M::dados},
          {"Nenhuma", QStringLiteral("NENHUMA"), &M::nenhuma}},
         kTipo},
        {"lbCelular",
         QStringLiteral("VOCÊ TEM CELULAR?"),
         {{"CelSim", sim, &M::celularSim}, {"CelNao", nao, &M::celularNao}},
         kSimNao},
    };
    auto &det = r->detalhe();
    det.campo(QStringLiteral("aluno"), QStringLiteral("aluno"), {0, 0, kAluno, 6}).fonte(8).borda();
    double x = kAluno;
    for (const Pergunta &p : perguntas) {
        // The question spans its answers: the connection question has four cells of 17, so it is
        // 68 wide.
        titulo(cab, QLatin1String(p.id), p.texto, {x, y, p.largura * p.caixas.size(), 9});
        for (const auto &[id, rotulo, marca] : p.caixas) {
            titulo(cab, QStringLiteral("lb") + QLatin1String(id), rotulo, {x, y + 9, p.largura, 5}, 6.5);
            // The same id names the cell and the key it reads, and the loop that fills the maps
            // below must insert it under exactly that name.
            det.campo(QLatin1String(id), QLatin1String(id), {x, 0, p.largura, 6})
                .fonte(9, true)
                .alinha(Qt::AlignCenter)
                .borda();
            x += p.largura;
        }
    }
    // By now x has passed all the answer cells, so this column takes what remains. It has no
    // answers under it and is therefore as tall as question and answer headings together, 9 + 5.
    titulo(cab, QStringLiteral("lbWhatsapp"), QStringLiteral("QUAL NÚMERO PARA CONTATO WHATSAPP?"), {x, y, w - x, 14});
    det.campo(QStringLiteral("telefone"), QStringLiteral("telefone"), {x, 0, w - x, 6}).fonte(8).borda();
    cab.altura(y + 14);
    det.altura(6);

    QList<QVariantMap> dados;
    for (const LinhaQuestionario &l : linhas) {
        QVariantMap m{{QStringLiteral("aluno"), l.aluno}, {QStringLiteral("telefone"), l.telefone}};
        for (const Pergunta &p : perguntas)
            for (const auto &[id, rotulo, marca] : p.caixas)
                m.insert(QLatin1String(id), l.marcas.*marca ? QStringLiteral("X") : QString());
        dados << m;
    }
    r->dados(dados);
    return r;
}

// Draws the name heading and a row of week columns from y down to y + 12. The band's height is not
// set here, so the caller must allow for that. semanas fixes how many columns are drawn, while
// segundas fills them from the left; dates beyond that number are not shown.
void ColunasSemanas(Relatorio::Banda &cab, double y, double largNome, double largSemana, int semanas,
                    const QList<QDate> &segundas, Qt::Alignment alinhaDatas, double recuo)
{
    cab.texto(QStringLiteral("lbAluno"), QStringLiteral("ALUNO"), {0, y, largNome, 12})
        .fonte(8, true)
        .alinha(Qt::AlignCenter)
        .borda();
    cab.texto(QStringLiteral("lbSemanas"), QStringLiteral("SEMANAS"), {largNome, y, semanas * largSemana, 5})
        .fonte(8, true)
        .alinha(Qt::AlignCenter)
        .borda();
    // Counting from 1 gives the item names their numbers, hence k - 1 for the position and the
    // list index. With a name column of 60 and weeks of 10, the third week starts at 60 + 2 * 10 =
    // 80.
    for (int k = 1; k <= semanas; ++k) {
        const double x = largNome + (k - 1) * largSemana;
        cab.caixa(QStringLiteral("cxSemana%1").arg(k), {x, y + 5, largSemana, 7});
        if (k > segundas.size())
            continue; // the frames of the weeks not chosen stay empty
        const QDate segunda = segundas[k - 1];
        // recuo takes width off the right side only, which keeps right-aligned dates away from the
        // frame. The two dates, 3.5 high each, fill the frame's height of 7.
        cab.texto(QStringLiteral("Segunda%1").arg(k), segunda.toString(PadraoRegional::FormatoData), {x, y + 5, largSemana - recuo, 3.5})
            .fonte(6, true)
            .alinha(alinhaDatas);
        // The week ends on the Saturday, five days after its Monday, the same span that the week
        // texts of the dialogs use.
        cab.texto(QStringLiteral("Sabado%1").arg(k), segunda.addDays(5).toString(PadraoRegional::FormatoData),
                  {x, y + 8.5, largSemana - recuo, 3.5})
            .fonte(6, true)
            .alinha(alinhaDatas);
    }
}

} // namespace FolhasRemotas
