/*
 * Builds and previews the list of a class's students with their final-exam marks, ten subjects to
 * a document. Choosing a class in the window reads its curriculum into DisciplinasTurma. The
 * preview button hands that list to monta, which gives one row per student with a mark, and then
 * hands the same list and the rows to lista, which lays out the bands. A subject's position in the
 * list numbers the field its mark is stored and printed under, so both must get the same list in
 * the same order.
 */
#include "ProvaFinal.h"

#include "Comando.h"
#include "Consulta.h"
#include "Contexto.h"
#include "Escolhas.h"
#include "ListaImpressa.h"
#include "Mensagens.h"
#include "Numeros.h"
#include "OrdemNomes.h"
#include "Relatorio.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace ProvaFinal {

namespace {

constexpr int PorBanda = 10;
constexpr double LarguraNota = 13;
constexpr double LarguraCodigo = 18;
constexpr double AlturaLinha = 5;

// Subjects count from 1 here while the lists count from 0, so monta and lista both pass k + 1; the
// names must agree or the cells find no mark.
QString campoNota(int k) { return QStringLiteral("ProvaFinal%1").arg(k); }

} // namespace

// The order by i.codigo decides which column each subject gets on the printed list. The left join
// keeps a curriculum row whose subject has no tdisciplina row, so the columns after it do not
// shift.
QList<Disciplina> disciplinasTurma(const QSqlDatabase &db, const QString &turma, QString *erro)
{
    QList<Disciplina> r;
    const QList<QVariantMap> lidas = linhas(
        db,
        QStringLiteral("select i.disciplina, i.disciplina1, d.abreviatura from titemturma i "
                       "left join tdisciplina d on d.codigo = i.disciplina where i.turma = :turma order by i.codigo"),
        {{QStringLiteral("turma"), turma}}, erro);
    for (const QVariantMap &l : lidas)
        r.append({l.value(QStringLiteral("disciplina")).toString(), l.value(QStringLiteral("abreviatura")).toString(),
                  l.value(QStringLiteral("disciplina1")).toString()});
    return r;
}

// Two reads joined in memory: the enrolled students, then their marks looked up by student and
// subject. A mark in a subject outside `disciplinas` is not looked up, so it neither shows nor
// keeps its student on the list, and an empty `disciplinas` gives no rows.
QList<QVariantMap> monta(const QSqlDatabase &db, const QString &turma, int ano, const QList<Disciplina> &disciplinas,
                         int *matriculados, QString *erro)
{
    if (matriculados)
        *matriculados = 0;
    const Valores valores{{QStringLiteral("turma"), turma}, {QStringLiteral("ano"), ano}};
    QString falha;
    const QList<QVariantMap> alunos =
        linhas(db,
               QStringLiteral("select taluno.codigo, taluno.aluno from taluno, tmatricula1 "
                              "where tmatricula1.turma = :turma and tmatricula1.ano = :ano "
                              "and taluno.codigo = tmatricula1.aluno"),
               valores, &falha);
    if (!falha.isEmpty()) {
        if (erro)
            *erro = falha;
        return {};
    }
    // Counted before the marks are read and filtered, so the caller can tell a class without
    // enrolments from one where nobody has a mark.
    if (matriculados)
        *matriculados = int(alunos.size());
    // every final-exam mark of the class's students in the year in one read; a student's first
    // row of a subject counts
    const QList<QVariantMap> notas =
        linhas(db,
               QStringLiteral("select n.aluno, n.diciplina, n.provafinal from tnota n "
                              "where n.ano = :ano and n.aluno in (select m.aluno from tmatricula1 m "
                              "where m.turma = :turma and m.ano = :ano)"),
               valores, &falha);
    if (!falha.isEmpty()) {
        if (erro)
            *erro = falha;
        return {};
    }
    // The line break keeps the two codes apart: without it student 1 with subject 23 and student
    // 12 with subject 3 would share the key 123.
    QHash<QString, double> nota; // aluno + '\n' + disciplina
    for (const QVariantMap &n : notas) {
        const QString chave =
            n.value(QStringLiteral("aluno")).toString() + u'\n' + n.value(QStringLiteral("diciplina")).toString();
        if (!nota.contains(chave))
            nota.insert(chave, n.value(QStringLiteral("provafinal")).toDouble());
    }
    QList<QVariantMap> r;
    for (const QVariantMap &a : alunos) {
        const QString codigo = a.value(QStringLiteral("codigo")).toString();
        QVariantMap linha{{QStringLiteral("Aluno"), codigo},
                          {QStringLiteral("Aluno1"), a.value(QStringLiteral("aluno"))}};
        double soma = 0;
        for (int k = 0; k < disciplinas.size(); ++k) {
            const double v = nota.value(codigo + u'\n' + disciplinas[k].codigo, 0.0);
            linha.insert(campoNota(k + 1), v);
            soma += v;
        }
        // The sum only tells whether there is a mark; with marks of 0 or more it passes 0 as soon
        // as one of them does.
        if (soma > 0)
            r.append(linha);
    }
    // The queries set no order, so the names are sorted here; the sort is stable, so students with
    // equal names keep the order they were read in.
    std::stable_sort(r.begin(), r.end(), [](const QVariantMap &a, const QVariantMap &b) {
        return OrdemNomes::menor(a.value(QStringLiteral("Aluno1")).toString(),
                                 b.value(QStringLiteral("Aluno1")).toString());
    });
    return r;
}

std::unique_ptr<LoteRelatorios> lista(const QSqlDatabase &db, const QString &nomeTurma,
                                      const QList<Disciplina> &disciplinas, const QList<QVariantMap> &linhas,
                                      double mediaAno)
{
    const ListaImpressa::Escola escola = ListaImpressa::escola(db);
    const qint64 limite = Numeros::centesimos(mediaAno);
    auto lote = std::make_unique<LoteRelatorios>(QStringLiteral("Relação com Notas da Prova Final"));
    // Rounds up: 10 subjects give (10 + 9) / 10 = 1 band, 11 give 20 / 10 = 2. An empty curriculum
    // still gets one band, with ten blank headings.
    const int bandas = std::max<int>(1, int((disciplinas.size() + PorBanda - 1) / PorBanda));
    for (int banda = 0; banda < bandas; ++banda) {
        auto r = std::make_unique<Relatorio>(QStringLiteral("Relação com Notas da Prova Final"));
        r->paisagem().margens(6.35, 6.35, 6.35, 6.35);
        const double w = r->larguraUtil();
        auto &cab = r->cabecalhoPagina();
        double y = ListaImpressa::cabecalhoCentrado(cab, escola, w);
        cab.texto(QStringLiteral("lbTitulo"), QStringLiteral("RELAÇÃO DE ALUNOS - PROVA FINAL"), {0, y, w, 7})
            .fonte(12, true)
            .alinha(Qt::AlignCenter);
        y += 8;
        cab.texto(QStringLiteral("ppLabel2"), QStringLiteral("TURMA: ") + nomeTurma, {0, y, w, 6}).fonte(10, true);
        y += 7;
        const double xNotas = w - PorBanda * LarguraNota;
        cab.texto(QStringLiteral("cab_Aluno"), QStringLiteral("CÓDIGO"), {0, y, LarguraCodigo, AlturaLinha})
            .negrito()
            .borda();
        cab.texto(QStringLiteral("cab_Aluno1"), QStringLiteral("ALUNO"),
                  {LarguraCodigo, y, xNotas - LarguraCodigo, AlturaLinha})
            .negrito()
            .borda();
        auto &det = r->detalhe();
        det.campo(QStringLiteral("Aluno"), QStringLiteral("Aluno"), {0, 0, LarguraCodigo, AlturaLinha})
            .fonte(9)
            .borda();
        det.campo(QStringLiteral("Aluno1"), QStringLiteral("Aluno1"),
                  {LarguraCodigo, 0, xNotas - LarguraCodigo, AlturaLinha})
            .fonte(9)
            .borda();
        for (int c = 0; c < PorBanda; ++c) {
            // In the second band c = 0 is index 10 of the list, whose mark is in ProvaFinal11;
            // past the end of the list the column keeps its frame with an empty heading.
            const int k = banda * PorBanda + c; // subject of this column, from 0
            const QRectF topo(xNotas + c * LarguraNota, y, LarguraNota, AlturaLinha);
            cab.texto(QStringLiteral("m%1").arg(c + 1, 2, 10, QChar(u'0')),
                      k < disciplinas.size() ? disciplinas[k].abreviatura : QString(), topo)
                .fonte(7)
                .alinha(Qt::AlignCenter)
                .borda();
            const QString campo = campoNota(k + 1);
            const bool existe = k < disciplinas.size();
            // The functions capture campo, existe and limite by value because the report calls
            // them for its rows after this turn of the loop is over.
            det.calculo(QStringLiteral("p%1").arg(c + 1),
                        [campo, existe](const Relatorio::Ambiente &a) {
                            const double v = existe ? a.valor(campo).toDouble() : 0;
                            return v > 0 ? Numeros::textoCentesimos(Numeros::centesimos(v), 1) : QStringLiteral(" -");
                        },
                        {xNotas + c * LarguraNota, 0, LarguraNota, AlturaLinha})
                .fonte(9)
                .alinha(Qt::AlignRight | Qt::AlignVCenter)
                .borda()
                .cor([campo, existe, limite](const Relatorio::Ambiente &a) {
                    // the mark as stored against the pass mark, no tolerance
                    const double v = existe ? a.valor(campo).toDouble() : 0;
                    // Compared in hundredths, not as printed with one decimal: with a pass mark of
                    // 6 the limit is 600, and 5.96 gives 596 and goes red.
                    return v > 0 && Numeros::centesimos(v) < limite ? QColor(Qt::red) : QColor(Qt::black);
                });
        }
        cab.altura(y + AlturaLinha);
        det.altura(AlturaLinha);
        r->dados(linhas).semRegistrosImprime();
        lote->adiciona(std::move(r));
    }
    return lote;
}

} // namespace ProvaFinal

TF_ProvaFinal::TF_ProvaFinal(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("F_ProvaFinal"));
    setWindowTitle(QStringLiteral("Relação com Notas da Prova Final"));
    auto *layout = new QVBoxLayout(this);
    auto *rotulo = new QLabel(QStringLiteral("Selecione a Turma (somente alunos matriculados)"), this);
    // a picker closed without a choice keeps the class and its curriculum
    Turma = CampoTurma(
        conexao, [] { return Contexto().AnoBase; }, this, false);
    Edit3 = Turma->Edit;
    Edit3->setObjectName(QStringLiteral("Edit3"));
    SpeedButton2 = Turma->BtBusca;
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    rotulo->setBuddy(Edit3);
    layout->addWidget(rotulo);
    layout->addWidget(Turma);
    layout->addStretch();
    auto *barra = new QHBoxLayout;
    barra->addStretch();
    BitBtn6 = new QPushButton(QStringLiteral("Visualizar"), this);
    BitBtn6->setObjectName(QStringLiteral("BitBtn6"));
    BitBtn8 = new QPushButton(QStringLiteral("Fecha"), this);
    BitBtn8->setObjectName(QStringLiteral("BitBtn8"));
    for (QPushButton *b : {BitBtn6, BitBtn8}) {
        // Otherwise Enter in the class edit could press one of the buttons, as a dialog does with
        // auto-default buttons.
        b->setAutoDefault(false);
        barra->addWidget(b);
    }
    layout->addLayout(barra);
    resize(460, 150);

    // BitBtn6Click uses this stored curriculum and does not read it again, so it has to be renewed
    // with each choice or the columns would belong to the former class.
    connect(Turma, &TCampoBusca::escolhido, this,
            [this] { DisciplinasTurma = ProvaFinal::disciplinasTurma(db(), Turma->codigo()); });
    connect(BitBtn6, &QPushButton::clicked, this, &TF_ProvaFinal::BitBtn6Click);
    connect(BitBtn8, &QPushButton::clicked, this, &QDialog::close);
}

QString TF_ProvaFinal::codigoTurma() const { return Turma->codigo(); }

void TF_ProvaFinal::BitBtn6Click()
{
    if (Edit3->text().isEmpty()) {
        Mensagens::avisa(QStringLiteral("Selecione a turma!"), this);
        return;
    }
    int matriculados = 0;
    QString erro;
    const QList<QVariantMap> linhas =
        ProvaFinal::monta(db(), Turma->codigo(), Contexto().AnoBase, DisciplinasTurma, &matriculados, &erro);
    // Tested before the count, because a failed read of the students also leaves matriculados at
    // 0.
    if (!erro.isEmpty()) {
        Mensagens::erro(erro, this);
        return;
    }
    // Only a notice: the preview still opens, with no student rows.
    if (matriculados == 0)
        Mensagens::avisa(QStringLiteral("Turma sem aluno matriculado."), this);
    mostraPrevia(LoteRelatorios::previa(
        ProvaFinal::lista(db(), Edit3->text(), DisciplinasTurma, linhas, Contexto().MediaAno), this));
}
