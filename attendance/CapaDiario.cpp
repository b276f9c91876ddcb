/*
 * Reads the lesson times and weekly timetable of a class and lays them out on the cover sheet of
 * its diary. The work is split in two: le does the database reads and returns plain values, and
 * Capa draws from those values without touching the database. The two meet in the cell code, the
 * key under which le stores a cell and Capa looks it up. A value not found becomes an empty text,
 * so the grid is drawn whole even with nothing to fill it.
 */
#include "CapaDiario.h"

#include "CelulasQuadro.h"
#include "Comando.h"
#include "FolhasDiario.h"
#include "RegrasCapa.h"

namespace CapaDiario {

QString idDisciplina(const QString &celula) { return u'm' + celula; }
QString idProfessor(const QString &celula) { return u'p' + celula; }

// Returns early in steps: with no class, five empty times and no cells; without comHorario, the
// times alone. A shift for which the rule gives no columns keeps the empty times but can still get
// its cells.
Dados le(const QSqlDatabase &db, int ano, const QString &turma, const QString &turno, bool comHorario)
{
    Dados d;
    if (turma.isEmpty())
        return d;
    const QString colunas = RegrasCapa::colunasHorario(turno);
    if (!colunas.isEmpty()) {
        // the five columns of the shift, named by the rule above, never by the stored text
        QStringList sel;
        // Column names cannot be bound as parameters, so they are joined into the statement: the
        // rule's prefix followed by 1 to 5. The year is bound.
        for (int i = 1; i <= 5; ++i)
            sel << colunas + QString::number(i);
        // With no row for the year, value(0) gives an empty map instead of failing, and the rule
        // then works from that.
        const QVariantMap anoUnidade =
            linhas(db,
                   QStringLiteral("select ") + sel.join(u',') + QStringLiteral(" from tanounidade where Ano = :ano"),
                   {{QStringLiteral("ano"), ano}})
                .value(0);
        d.horarios = RegrasCapa::horarios(turno, anoUnidade);
    }
    // The times are already filled at this point; what is skipped is the second query.
    if (!comHorario)
        return d;
    // the names of each row's teacher and subject in the same read; a failed read prints no cells
    const QList<QVariantMap> quadro =
        linhas(db,
               QStringLiteral("select q.diatempo, d.Abreviatura, p.Apelido, p.Professor from quadro q "
                              "left join tprofessor p on p.Codigo = q.professor "
                              "left join tdisciplina d on d.Codigo = q.disciplina "
                              "where q.ano = :ano and q.turma = :turma"),
               {{QStringLiteral("ano"), ano}, {QStringLiteral("turma"), turma}});
    // The left joins keep a timetable row whose teacher or subject code has no match; the missing
    // names come back null and turn into empty texts. A row whose diatempo gives no cell code is
    // skipped.
    for (const QVariantMap &l : quadro) {
        const QString celula = RegrasCapa::celula(l.value(QStringLiteral("diatempo")).toString());
        if (celula.isEmpty())
            continue;
        d.celulas.insert(celula, {l.value(QStringLiteral("Abreviatura")).toString(),
                                  RegrasCapa::textoProfessor(l.value(QStringLiteral("Apelido")).toString(),
                                                             l.value(QStringLiteral("Professor")).toString())});
    }
    return d;
}

namespace {

// The time column and five days take 36 + 5 x 32 = 196, the 210 of an A4 width less the side
// margins 12 and 2 that Capa asks for. Widening a column means narrowing another.
constexpr double XDias = 36, LarguraDia = 32, AlturaTitulos = 7, AlturaAula = 20;

const QColor &prata()
{
    static const QColor c(192, 192, 192); // 12632256
    return c;
}

} // namespace

// Everything goes into the page header band at fixed positions, so moving one block down means
// shifting those below it and checking the final height.
std::unique_ptr<Relatorio> Capa(const CabecalhoDiario &cabecalho, const Dados &dados)
{
    // the top every diary sheet has: the logos, the school's name, the title, class and year
    auto r = Diario::novaFolha(QStringLiteral("Capa do Diário"), cabecalho, false, {12, 6.35, 2, 6.35});
    r->fontePadrao(QFont(QStringLiteral("Arial"), 10));
    Diario::tituloFolha(*r, QStringLiteral("DIÁRIO DE CLASSE"), 18);
    Diario::turmaEAno(*r, "ppLabel11", cabecalho.turma, "ppLabel226", Diario::ano(cabecalho));
    const double w = r->larguraUtil();
    auto &b = r->cabecalhoPagina();
    b.linha(QStringLiteral("ppLine1"), {0, 34, w, 0});

    b.texto(QStringLiteral("lbLembrete"), QStringLiteral("LEMBRETE AOS PROFESSORES"), {0, 38, w, 6}).fonte(11, true);
    // each reminder behind a small box; the long ones on two lines
    const struct
    {
        double y;
        const char *linha1, *linha2;
    } lembretes[] = {
        {46, "Fazer diariamente a chamada dos alunos, registrando as faltas;", nullptr},
        {53, "Anotar no Diário de Classe, os conteúdos trabalhados nas aulas, devendo, também",
         "registrar a hora de chegada no livro de ponto;"},
        {65, "Registrar, sem rasuras e emendas, todas as aulas ministradas;", nullptr},
        {72, "Acompanhar o Calendário escolar para que no final de cada Unidade a sua carga horária",
         "esteja fechada, evitando transtornos para a Coordenação e outros."},
    };
    // The number makes the ids differ: the second reminder has cxLembrete2, lbLembrete2 and, for
    // its second line, lbLembrete2b. That line sits 5 lower, at 53 + 5 = 58, which is why the next
    // reminder starts at 65 and not at 60.
    int n = 0;
    for (const auto &l : lembretes) {
        const QString sufixo = QString::number(++n);
        b.caixa(QStringLiteral("cxLembrete") + sufixo, {2, l.y + 1, 3, 3});
        b.texto(QStringLiteral("lbLembrete") + sufixo, QString::fromUtf8(l.linha1), {8, l.y, w - 8, 5});
        if (l.linha2)
            b.texto(QStringLiteral("lbLembrete") + sufixo + u'b', QString::fromUtf8(l.linha2), {8, l.y + 5, w - 8, 5});
    }
    b.texto(QStringLiteral("lbCoordenacao"), QStringLiteral("A Coordenação"), {w - 60, 86, 60, 5})
        .alinha(Qt::AlignRight | Qt::AlignVCenter);

    b.texto(QStringLiteral("lbHorarios"), QStringLiteral("HORÁRIOS DAS AULAS"), {0, 96, w, 6})
        .fonte(11, true)
        .alinha(Qt::AlignCenter);
    // The table starts at 104 and its lessons at 111. With five lessons its height is 7 + 5 x 20 =
    // 107.
    const double y0 = 104, yAulas = y0 + AlturaTitulos;
    const double altura = AlturaTitulos + CelulasQuadro::Tempos * AlturaAula;
    // The names serve as titles and as part of the ids. The silver boxes are added next, before
    // the titles and cells that lie over them, and take the columns at 36, 100 and 164.
    const QString dias[] = {QStringLiteral("SEGUNDA"), QStringLiteral("TERÇA"), QStringLiteral("QUARTA"),
                            QStringLiteral("QUINTA"), QStringLiteral("SEXTA")};
    // the Monday, Wednesday and Friday columns filled silver
    for (int i = 0; i < 5; i += 2)
        b.caixa(QStringLiteral("fundo") + dias[i], {XDias + i * LarguraDia, y0, LarguraDia, altura}, 0)
            .preenche(prata());
    b.texto(QStringLiteral("lbHorario"), QStringLiteral("HORÁRIO"), {0, y0, XDias, AlturaTitulos})
        .fonte(9, true)
        .alinha(Qt::AlignCenter)
        .borda();
    for (int i = 0; i < 5; ++i)
        b.texto(QStringLiteral("lb") + dias[i], dias[i], {XDias + i * LarguraDia, y0, LarguraDia, AlturaTitulos})
            .fonte(9, true)
            .alinha(Qt::AlignCenter)
            .borda();
    // Lessons count from 1 and the times from 0, hence t - 1; value gives an empty text when the
    // list is shorter.
    for (int t = 1; t <= CelulasQuadro::Tempos; ++t) {
        const double y = yAulas + (t - 1) * AlturaAula;
        b.caixa(QStringLiteral("cxAula%1").arg(t), {0, y, XDias, AlturaAula});
        b.texto(QStringLiteral("t%1").arg(t), dados.horarios.value(t - 1), {1, y, XDias - 2, AlturaAula})
            .fonte(9)
            .alinha(Qt::AlignCenter);
        for (int dia = CelulasQuadro::PrimeiroDia; dia <= CelulasQuadro::UltimoDia; ++dia) {
            const QString codigo = CelulasQuadro::codigo(dia, t);
            // A cell with no timetable row yields an empty Celula, so its box is still drawn and
            // its two texts stay blank.
            const Celula celula = dados.celulas.value(codigo);
            // Days are numbered from PrimeiroDia, so it is subtracted: the first day falls at 36,
            // the next at 68.
            const double x = XDias + (dia - CelulasQuadro::PrimeiroDia) * LarguraDia;
            b.caixa(QStringLiteral("cx") + codigo, {x, y, LarguraDia, AlturaAula});
            // Inside the 20 of a cell the subject takes 3 to 9 and the teacher 11 to 17, so the
            // two do not overlap.
            b.texto(idDisciplina(codigo), celula.disciplina, {x + 1, y + 3, LarguraDia - 2, 6})
                .fonte(8)
                .alinha(Qt::AlignCenter);
            b.texto(idProfessor(codigo), celula.professor, {x + 1, y + 11, LarguraDia - 2, 6})
                .fonte(8)
                .alinha(Qt::AlignCenter);
        }
    }
    // The band must reach past the table's foot: with five lessons, 104 + 107 + 2 = 213.
    b.altura(y0 + altura + 2);
    return r;
}

} // namespace CapaDiario
