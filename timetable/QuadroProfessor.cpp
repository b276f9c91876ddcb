// The teacher board of the timetable window ("Quadro de horário - Professor"): a teacher's week by
// weekday, shift and period, the class of each lesson; and the day-off markers of the class
// board.

#include "CelulasQuadro.h"
#include "ComumJanelas.h"
#include "Contexto.h"
#include "ImpressosHorario.h"
#include "ListaImpressa.h"
#include "QuadroHorarios.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The label of weekday d, shift line s (0 morning, 1 afternoon, 2 night) and period t: the
// morning cells run from 107 to 131, five a weekday; the afternoon and night cells of a weekday
// follow each other in tens, from 137 (afternoon) and 142 (night) on Monday.
int numeroRotulo(int d, int s, int t)
{
    const int dia = d - CelulasQuadro::PrimeiroDia;
    if (s == 0)
        return 107 + 5 * dia + (t - 1);
    return 137 + 5 * (s - 1) + 10 * dia + (t - 1);
}

} // namespace

QWidget *TF_QuadroHorarios::criaAbaQuadroProfessor()
{
    using namespace CelulasQuadro;
    auto *aba = new QWidget;
    aba->setObjectName(QStringLiteral("TabQuadroProfessor"));
    auto *l = new QVBoxLayout(aba);

    auto *topo = cabecalhoQuadro(aba, QStringLiteral("PROFESSOR"), DBLookupComboBox7,
                                 QStringLiteral("DBLookupComboBox7"), 320, BitBtn9, QStringLiteral("BitBtn9"));
    QFont negrito = font();
    negrito.setBold(true);
    l->addLayout(topo);

    // weekdays down, each of three shift lines; periods across
    auto *quadro = new QGridLayout;
    quadro->setSpacing(2);
    auto *turno = new QLabel(QStringLiteral("TURNO"));
    turno->setFont(negrito);
    turno->setAlignment(Qt::AlignCenter);
    quadro->addWidget(turno, 0, 1);
    for (int t = 1; t <= Tempos; ++t) {
        auto *c = new QLabel(QStringLiteral("%1º TEMPO").arg(t));
        c->setFont(negrito);
        c->setAlignment(Qt::AlignCenter);
        quadro->addWidget(c, 0, 1 + t);
        quadro->setColumnStretch(1 + t, 1);
    }
    const char *const dias[] = {"SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA", "QUINTA-FEIRA", "SEXTA-FEIRA"};
    const char *const turnos[] = {"MANHÃ", "TARDE", "NOITE"};
    for (int d = PrimeiroDia; d <= UltimoDia; ++d) {
        const int linha0 = 1 + (d - PrimeiroDia) * RegrasQuadro::TurnosProfessor;
        auto *dia = new QLabel(QString::fromUtf8(dias[d - PrimeiroDia]));
        dia->setFont(negrito);
        dia->setFrameShape(QFrame::Box);
        quadro->addWidget(dia, linha0, 0, RegrasQuadro::TurnosProfessor, 1);
        for (int s = 0; s < RegrasQuadro::TurnosProfessor; ++s) {
            auto *nomeTurno = new QLabel(QString::fromUtf8(turnos[s]));
            nomeTurno->setAlignment(Qt::AlignCenter);
            quadro->addWidget(nomeTurno, linha0 + s, 1);
            const QString letra = RegrasQuadro::turnosDoProfessor().at(s);
            for (int t = 1; t <= Tempos; ++t) {
                auto *celula = new QLabel;
                celula->setObjectName(QStringLiteral("Label%1").arg(numeroRotulo(d, s, t)));
                celula->setFont(negrito);
                celula->setAlignment(Qt::AlignCenter);
                celula->setMinimumHeight(22);
                celula->setStyleSheet(QStringLiteral("background: #fff8dc; color: black;"));
                quadro->addWidget(celula, linha0 + s, 1 + t);
                celulasProfessor[size_t(RegrasQuadro::indiceQuadroProfessor(letra, codigo(d, t)))] = celula;
            }
        }
    }
    l->addLayout(quadro);
    l->addStretch();

    // a teacher is shown when picked, and when the focus leaves the selector
    connect(DBLookupComboBox7, &QComboBox::activated, this, &TF_QuadroHorarios::DBLookupComboBox7Click);
    DBLookupComboBox7->installEventFilter(this);
    connect(BitBtn9, &QPushButton::clicked, this, &TF_QuadroHorarios::BitBtn9Click);
    return aba;
}

void TF_QuadroHorarios::DBLookupComboBox7Click()
{
    ProfessorAtual = DBLookupComboBox7->currentIndex() < 0 ? QString() : DBLookupComboBox7->currentData().toString();
    if (professorDoAno(ProfessorAtual))
        MontaQuadroProfessor();
}

void TF_QuadroHorarios::MontaQuadroProfessor()
{
    for (QLabel *c : celulasProfessor)
        c->clear();
    bool ok = false;
    QString erro;
    const QList<DadosQuadro::AulaProfessor> aulas =
        DadosQuadro::aulasDoProfessor(db(), ProfessorAtual, Contexto().AnoBase, &ok, &erro);
    if (!ok) {
        mostraErro(erro);
        return;
    }
    // a full-day class's lesson has no line here; a later lesson on a cell replaces the earlier
    for (const DadosQuadro::AulaProfessor &a : aulas)
        if (const int i = RegrasQuadro::indiceQuadroProfessor(a.turno, a.celula); i >= 0)
            celulasProfessor[size_t(i)]->setText(nomeTurma(a.turma));
}

void TF_QuadroHorarios::MostraFolgas()
{
    // the days off of the board's teachers that are among the year's
    QHash<QString, RegrasQuadro::Folgas> dias;
    QList<std::pair<QString, QString>> professores;
    for (const DadosQuadro::Celula &c : std::as_const(m_celulasTurma)) {
        professores << std::pair{c.codigo, c.professor};
        if (const DadosQuadro::Professor *p = professorDoAno(c.professor))
            dias.insert(p->codigo, RegrasQuadro::folgas(p->folgas));
    }
    const QSet<QString> marcadas = RegrasQuadro::celulasEmFolga(professores, dias);
    for (int i = 0; i < CelulasQuadro::TotalCelulas; ++i)
        folgas[size_t(i)]->setVisible(marcadas.contains(CelulasQuadro::codigos().at(i)));
}

void TF_QuadroHorarios::BitBtn9Click()
{
    std::array<QString, RegrasQuadro::CelulasProfessor> celulas;
    for (size_t i = 0; i < celulas.size(); ++i)
        celulas[i] = celulasProfessor[i]->text();
    mostraPrevia(
        ImpressosHorario::QuadroProfessor(ListaImpressa::escola(db()), DBLookupComboBox7->currentText(), celulas));
}
