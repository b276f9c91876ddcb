#include "GradeLancamento.h"

#include "Contexto.h"
#include "DelegadoNota.h"
#include "Dataset.h"
#include "Mensagens.h"
#include "NotaDigitada.h"
#include "Numeros.h"

#include <QBrush>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace DadosLancamento;

namespace {

const QColor kVerdeClaro(204, 255, 204);
const QColor kAzulPalido(224, 240, 255);
const QColor kAmareloPalido(255, 255, 204);
const QColor kAzulCeu(166, 202, 240);

// 0 name, 1 mark, 2 lessons, 3 absences, 4 calculated, 5 final exam, 6 hidden
int tipo(int coluna)
{
    if (coluna == 0)
        return 0;
    if (coluna <= 15)
        return (coluna - 1) % 3 + 1;
    if (coluna == ModeloLancamento::PF)
        return 5;
    if (coluna == ModeloLancamento::Dispensa)
        return 6;
    return 4;
}
int periodo(int coluna) { return (coluna - 1) / 3; }   // 0..4

} // namespace

// --- the model ---------------------------------------------------------------------

ModeloLancamento::ModeloLancamento(bool porDisciplina, QObject *pai)
    : QAbstractTableModel(pai), m_porDisciplina(porDisciplina)
{
}

void ModeloLancamento::carrega(const QList<LinhaEntrada> &linhas, const ParametrosNotas &ano)
{
    beginResetModel();
    m_linhas = m_lidas = linhas;
    m_ano = ano;
    m_campos.clear();
    for (const LinhaEntrada &l : m_linhas)
        m_campos << DadosLancamento::calcula(l, m_ano);
    endResetModel();
}

void ModeloLancamento::recalcula(int linha)
{
    m_campos[linha] = DadosLancamento::calcula(m_linhas[linha], m_ano);
    emit dataChanged(index(linha, 0), index(linha, NumColunas - 1));
}

bool ModeloLancamento::alterada(int linha) const
{
    if (linha < 0 || linha >= m_linhas.size())
        return false;
    const LinhaEntrada &a = m_lidas[linha], &b = m_linhas[linha];
    return a.nota != b.nota || a.ch != b.ch || a.f != b.f || a.provaFinal != b.provaFinal;
}

bool ModeloLancamento::temAlteracoes() const
{
    for (int i = 0; i < m_linhas.size(); ++i)
        if (alterada(i))
            return true;
    return false;
}

void ModeloLancamento::confirma(int linha)
{
    if (linha >= 0 && linha < m_linhas.size())
        m_lidas[linha] = m_linhas[linha];
}

void ModeloLancamento::confirmaTodas() { m_lidas = m_linhas; }

bool ModeloLancamento::editavel(int coluna) const
{
    if (m_somenteLeitura)
        return false;
    switch (tipo(coluna)) {
    case 1:
    case 2:
    case 5: return true;
    case 3: return !m_porDisciplina && periodo(coluna) == 4;   // F5, by student only
    default: return false;
    }
}

int ModeloLancamento::rowCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : int(m_linhas.size()); }
int ModeloLancamento::columnCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : NumColunas; }

QVariant ModeloLancamento::data(const QModelIndex &i, int papel) const
{
    if (!i.isValid() || i.row() >= m_linhas.size())
        return {};
    const LinhaEntrada &l = m_linhas[i.row()];
    const CamposNota &c = m_campos[i.row()];
    const int col = i.column();
    const int t = tipo(col);
    if (papel == Qt::DisplayRole || papel == Qt::EditRole) {
        const bool edita = papel == Qt::EditRole;
        switch (t) {
        case 0: return m_porDisciplina ? l.aluno1 : l.diciplina1;
        case 1: return edita ? NotaDigitada::paraEdicao(l.nota[periodo(col)]) : NotaDigitada::mostra(l.nota[periodo(col)]);
        case 2: return l.ch[periodo(col)] ? QString::number(*l.ch[periodo(col)]) : QString();
        case 3: return l.f[periodo(col)] ? QString::number(*l.f[periodo(col)]) : QString();
        case 5: return edita ? NotaDigitada::paraEdicao(l.provaFinal) : NotaDigitada::mostra(l.provaFinal);
        case 6: return c.dispensa;
        default:
            if (!c.calculado)
                return QString();
            return NotaDigitada::mostra(std::optional<qint64>(col == MP ? c.mediaParcial : c.mediaFinal));
        }
    }
    if (papel == Qt::TextAlignmentRole && t != 0)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (papel == Qt::BackgroundRole) {
        if (c.dispensa == QLatin1String("S"))
            return QBrush(kAzulCeu);
        switch (t) {
        case 1: return QBrush(kVerdeClaro);
        case 2: return QBrush(kAzulPalido);
        case 3: return QBrush(kAmareloPalido);
        default: return {};
        }
    }
    if (papel == Qt::ForegroundRole) {
        // a mark, an average or a final exam below the year's marks shows in red
        const int media = m_ano.media, prova = m_ano.notaProvaFinal;
        std::optional<qint64> v;
        int limite = media;
        if (t == 1)
            v = l.nota[periodo(col)];
        else if (t == 5) {
            v = l.provaFinal;
            limite = prova;
        } else if (t == 4 && c.calculado)
            v = col == MP ? c.mediaParcial : c.mediaFinal;
        if (v && CalculoNotas::abaixo(int(*v), limite))
            return QBrush(Qt::red);
        return {};
    }
    return {};
}

bool ModeloLancamento::setData(const QModelIndex &i, const QVariant &valor, int papel)
{
    if (!i.isValid() || papel != Qt::EditRole || !editavel(i.column()))
        return false;
    LinhaEntrada &l = m_linhas[i.row()];
    const int t = tipo(i.column());
    if (t == 1 || t == 5) {
        const NotaDigitada::Leitura r = NotaDigitada::nota(valor.toString());
        if (!r.aceita) {
            emit recusado(r.mensagem);
            return false;
        }
        (t == 1 ? l.nota[periodo(i.column())] : l.provaFinal) = r.centesimos;
    } else {
        const NotaDigitada::LeituraInteiro r = NotaDigitada::inteiro(valor.toString());
        if (!r.aceita) {
            emit recusado(r.mensagem);
            return false;
        }
        (t == 2 ? l.ch : l.f)[periodo(i.column())] = r.valor;
    }
    recalcula(i.row());
    return true;
}

QVariant ModeloLancamento::headerData(int secao, Qt::Orientation o, int papel) const
{
    if (o != Qt::Horizontal || papel != Qt::DisplayRole)
        return QAbstractTableModel::headerData(secao, o, papel);
    switch (tipo(secao)) {
    case 0: return m_porDisciplina ? QStringLiteral("Aluno") : QStringLiteral("Disciplina");
    case 1: return QStringLiteral("Nota%1").arg(periodo(secao) + 1);
    case 2: return QStringLiteral("CH%1").arg(periodo(secao) + 1);
    case 3: return QStringLiteral("F%1").arg(periodo(secao) + 1);
    case 5: return QStringLiteral("PF");
    case 6: return QStringLiteral("dispensa");
    default: return secao == MP ? QStringLiteral("MP") : QStringLiteral("MF");
    }
}

Qt::ItemFlags ModeloLancamento::flags(const QModelIndex &i) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (i.isValid() && editavel(i.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

// --- the window ------------------------------------------------------------------------

JanelaLancamento::JanelaLancamento(bool porDisciplina, QWidget *pai, const QString &conexao)
    : TJanela(pai, conexao)
{
    Modelo = new ModeloLancamento(porDisciplina, this);
    Modelo->setSomenteLeitura(somenteLeitura());
    Grade = new QTableView(this);
    Grade->setObjectName(QStringLiteral("Grade"));
    Grade->setModel(Modelo);
    Grade->setItemDelegate(new DelegadoNota(this, [this] { avanca(); }));
    Grade->setSelectionMode(QAbstractItemView::SingleSelection);
    Grade->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                           | QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    Grade->setTabKeyNavigation(false);
    Grade->setColumnHidden(ModeloLancamento::Dispensa, true);
    Grade->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Grade->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    Grade->installEventFilter(this);
    connect(Modelo, &ModeloLancamento::recusado, this, [this](const QString &m) { Mensagens::avisa(m, this); });
    connect(Grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &, const QModelIndex &anterior) {
                if (anterior.isValid() && Modelo->alterada(anterior.row()))
                    gravaLinha(anterior.row());
            });
    LbNota = new QLabel(this);
    LbNota->setWordWrap(true);
    LbLegenda = new QLabel(QStringLiteral("Aluno com dispensa da disciplina"), this);
    LbLegenda->setStyleSheet(QStringLiteral("background-color: rgb(166, 202, 240); padding: 2px;"));
    BtFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BtFechar->setObjectName(QStringLiteral("BtFechar"));
    connect(BtFechar, &QPushButton::clicked, this, &QDialog::close);
    resize(1200, 640);
}

void JanelaLancamento::definePeriodos(const std::array<bool, 5> &periodos, bool provaFinal)
{
    for (int k = 1; k <= 5; ++k)
        for (int c = ModeloLancamento::colunaNota(k); c < ModeloLancamento::colunaNota(k) + 3; ++c)
            Grade->setColumnHidden(c, !periodos[k - 1]);
    Grade->setColumnHidden(ModeloLancamento::PF, !provaFinal);
}

bool JanelaLancamento::abre(const FiltroEntrada &filtro, const QString &disciplinaDaRestricao)
{
    m_filtro = filtro;
    const TContextoTrabalho &ctx = Contexto();
    const RestricaoProfessor r = RestricaoProfessor::doUsuario(filtro.ano);
    bool ok = true;
    QString erro;
    ParametrosNotas ano;
    const QList<LinhaEntrada> linhas = leEntrada(db(), filtro, r, &ok, &erro, &ano);
    if (!ok) {
        Modelo->carrega({}, {});
        Mensagens::erro(QStringLiteral("Problema na geração do filtro!\n") + erro, this);
        return false;
    }
    // nothing read for a teacher: said plainly when the class or subject is not the teacher's
    if (linhas.isEmpty() && r.ativa() && !r.alcanca(db(), filtro.turma, disciplinaDaRestricao, &ok, &erro)) {
        Modelo->carrega({}, {});
        Mensagens::erro(ok ? MensagemSemAtribuicao() : QStringLiteral("Problema na geração do filtro!\n") + erro, this);
        return false;
    }
    ano.media = int(Numeros::centesimos(ctx.MediaAno));
    ano.notaProvaFinal = int(Numeros::centesimos(ctx.NotaProvaFinalAno));
    Modelo->carrega(linhas, ano);
    return true;
}

void JanelaLancamento::primeiraColunaDeNota()
{
    if (Modelo->rowCount() == 0)
        return;
    for (int k = 1; k <= 5; ++k) {
        const int c = ModeloLancamento::colunaNota(k);
        if (!Grade->isColumnHidden(c)) {
            Grade->setCurrentIndex(Modelo->index(0, c));
            return;
        }
    }
    Grade->setCurrentIndex(Modelo->index(0, 0));
}

bool JanelaLancamento::gravaLinha(int linha)
{
    QList<LinhaEntrada> lidas{Modelo->lidas().value(linha)}, novas{Modelo->linhas().value(linha)};
    QString erro;
    if (!gravaEntrada(db(), m_filtro.ano, lidas, novas, RestricaoProfessor::doUsuario(m_filtro.ano), &erro)) {
        m_ultimaFalha = erro;
        Mensagens::erro(QStringLiteral("Impossivel Editar o Registro atual.\n") + erro, this);
        return false;
    }
    Modelo->confirma(linha);
    return true;
}

void JanelaLancamento::confirmaEditor()
{
    if (auto *d = dynamic_cast<DelegadoNota *>(Grade->itemDelegate()))
        d->confirmaEditor();
}

bool JanelaLancamento::gravaPendentes()
{
    confirmaEditor();
    if (!Modelo->temAlteracoes())
        return true;
    if (somenteLeitura()) {
        Mensagens::erro(Dataset::mensagemSomenteLeitura(), this);
        return false;
    }
    QString erro;
    if (!gravaEntrada(db(), m_filtro.ano, Modelo->lidas(), Modelo->linhas(), RestricaoProfessor::doUsuario(m_filtro.ano),
                      &erro)) {
        m_ultimaFalha = erro;
        Mensagens::erro(QStringLiteral("Impossivel Editar o Registro atual.\n") + erro, this);
        return false;
    }
    Modelo->confirmaTodas();
    return true;
}

void JanelaLancamento::avanca()
{
    const QModelIndex atual = Grade->currentIndex();
    if (!atual.isValid())
        return;
    for (int c = atual.column() + 1; c < ModeloLancamento::NumColunas; ++c)
        if (!Grade->isColumnHidden(c) && Modelo->editavel(c)) {
            Grade->setCurrentIndex(Modelo->index(atual.row(), c));
            return;
        }
    if (atual.row() + 1 < Modelo->rowCount()) {
        for (int c = 1; c < ModeloLancamento::NumColunas; ++c)
            if (!Grade->isColumnHidden(c) && Modelo->editavel(c)) {
                Grade->setCurrentIndex(Modelo->index(atual.row() + 1, c));
                return;
            }
    }
    if (Modelo->alterada(atual.row()))
        gravaLinha(atual.row());
    BtFechar->setFocus();
}

bool JanelaLancamento::eventFilter(QObject *alvo, QEvent *e)
{
    if (alvo == Grade && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            avanca();
            return true;
        }
    }
    if (alvo == Grade && e->type() == QEvent::FocusIn && !Grade->currentIndex().isValid())
        primeiraColunaDeNota();
    return TJanela::eventFilter(alvo, e);
}

void JanelaLancamento::closeEvent(QCloseEvent *e)
{
    // a cell being typed into counts as typed
    confirmaEditor();
    if (Modelo->temAlteracoes()) {
        if (Mensagens::pergunta(QStringLiteral("Existem notas alteradas que não foram gravadas. Deseja gravá-las?"), this)) {
            if (!gravaPendentes()) {
                e->ignore();
                return;
            }
        } else {
            Modelo->confirmaTodas();
        }
    }
    m_fechando = true;
    TJanela::closeEvent(e);
    m_fechando = false;
}

void JanelaLancamento::reject()
{
    // Escape and the close box both go through closeEvent and its question
    if (m_fechando)
        TJanela::reject();
    else
        close();
}
