/*
 * Two panels of a window that edit one student's physical education rows and transfer record with
 * its marks. Each panel holds the student's code and a read-only list; a row chosen there fills
 * the edits, and the buttons write the edits through DadosHistorico and load the list again. The
 * physical education panel loads its rows in atualiza, apart from defineAluno, while the transfer
 * panel loads everything in defineAluno. The transfer record also has a copy in m_registro, which
 * tells whether a record exists and what has changed since it was read.
 */
#include "PaineisHistorico.h"

#include "Banco.h"
#include "ComumJanelas.h"
#include "ControlesVinculados.h"
#include "DadosHistorico.h"
#include "EditData.h"
#include "EntradaHistorico.h"
#include "Escolhas.h"
#include "Janela.h"
#include "Mensagens.h"
#include "ModeloLinhas.h"
#include "Transacao.h"

#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using EntradaHistorico::inteiro;
using EntradaHistorico::inteiroOuAvisa;
using EntradaHistorico::textoOuNulo;

namespace {

using Coluna = ModeloLinhas::Coluna;

// A size of 0 or less leaves the line edit with its default limit. The limits given by the callers
// cut what is typed and also what setText puts in.
QLineEdit *edit(const QString &nome, int tamanho, QWidget *pai)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    return e;
}

QTableView *grade(QWidget *pai, ModeloLinhas *modelo, const QString &nome, const QString &acessivel)
{
    QTableView *g = GradeLeitura(pai, modelo);
    g->setObjectName(nome);
    g->setAccessibleName(acessivel);
    return g;
}

// The row of a list the user is on (the first one when none is chosen), -1 for an empty list.
int linhaAtual(const QTableView *g)
{
    if (g->model()->rowCount() == 0)
        return -1;
    const QModelIndex i = g->currentIndex();
    return i.isValid() ? i.row() : 0;
}

// Follows the list: a row chosen (click, keys) is shown in the panel's edits.
void segueLista(QTableView *g, QObject *dono, std::function<void(int)> mostra)
{
    // Two signals are needed: a click on the row that is already current changes no row, yet it
    // has to fill the edits again after they were cleared by a save. A click on another row may
    // call mostra twice, which only sets the same texts again. The list must have its model by
    // now, because the connection is made to the selection model it has at this moment.
    QObject::connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, dono,
                     [mostra](const QModelIndex &atual) {
                         if (atual.isValid())
                             mostra(atual.row());
                     });
    QObject::connect(g, &QTableView::clicked, dono, [mostra](const QModelIndex &i) { mostra(i.row()); });
}

// The null test matters for numbers: a null of an integer type would otherwise be turned into the
// text "0" and look like a stored zero.
QString texto(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

// The row of a list to delete: -1, after the message 'vazia' and with the focus in 'foco', when
// the list is empty; -1 too when the user may change nothing or does not confirm.
int linhaAExcluir(const QTableView *g, TJanela *janela, const QString &vazia, QWidget *foco, const QString &pergunta)
{
    // The row number holds only until the list is loaded again, so callers take the key of the row
    // from it before they reload. With no row chosen in a filled list, this is row 0.
    const int linha = linhaAtual(g);
    if (linha < 0) {
        Mensagens::avisa(vazia, janela);
        foco->setFocus();
        return -1;
    }
    // The right to change is tested before the question, so a user without it is not asked to
    // confirm.
    return janela->podeAlterar() && Mensagens::pergunta(pergunta, janela) ? linha : -1;
}

} // namespace

// ---- physical education ---------------------------------------------------------------------

PainelEducacaoFisica::PainelEducacaoFisica(TJanela *janela)
    : QGroupBox(QStringLiteral("EDUCAÇÃO FÍSICA")), m_janela(janela)
{
    setObjectName(QStringLiteral("PainelEducacaoFisica"));
    auto *raiz = new QVBoxLayout(this);
    // The four columns show fields 0 to 3 of a row. The rows loaded by atualiza have a fifth
    // field, the observation, which has no column and is seen only in its edit.
    Linhas = new ModeloLinhas({{.titulo = QStringLiteral("Ano"), .campo = 0},
                               {.titulo = QStringLiteral("Série"), .campo = 1},
                               {.titulo = QStringLiteral("Aulas Dadas"), .campo = 2},
                               {.titulo = QStringLiteral("Fequência"), .campo = 3}},
                              this);
    Linhas->setSomenteLeitura(true);
    DBGrid1 = grade(this, Linhas, QStringLiteral("DBGrid1"), QStringLiteral("Educação física"));
    raiz->addWidget(DBGrid1, 1);

    auto *form = new QFormLayout;
    AnoLetivoEF = edit(QStringLiteral("AnoLetivoEF"), 11, this);
    SerieAnoEF = edit(QStringLiteral("SerieAnoEF"), 6, this);
    AulasDadasEF = edit(QStringLiteral("AulasDadasEF"), 11, this);
    FrequenciaEF = edit(QStringLiteral("FrequenciaEF"), 11, this);
    ObservacaoEF = edit(QStringLiteral("ObservacaoEF"), 160, this);
    form->addRow(QStringLiteral("Ano Letivo"), AnoLetivoEF);
    form->addRow(QStringLiteral("Série/Ano"), SerieAnoEF);
    form->addRow(QStringLiteral("Aulas Dadas"), AulasDadasEF);
    form->addRow(QStringLiteral("Frequência"), FrequenciaEF);
    form->addRow(QStringLiteral("Observação (educação física)"), ObservacaoEF);
    raiz->addLayout(form);
    auto *barra = new QHBoxLayout;
    BitBtn4 = BotaoBarra(this, barra, QStringLiteral("Registrar"), QStringLiteral("BitBtn4"));
    BitBtn5 = BotaoBarra(this, barra, QStringLiteral("Excluir Registro"), QStringLiteral("BitBtn5"));
    barra->addStretch(1);
    raiz->addLayout(barra);

    connect(BitBtn4, &QPushButton::clicked, this, &PainelEducacaoFisica::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &PainelEducacaoFisica::BitBtn5Click);
    // Connected after grade has set the model, as segueLista needs the selection model that comes
    // with it.
    segueLista(DBGrid1, this, [this](int linha) { mostraLinha(linha); });
    janela->controlesDeAlteracao({BitBtn4, BitBtn5});
}

// Only changes the student and empties the panel; the rows of the new student appear when atualiza
// is called.
void PainelEducacaoFisica::defineAluno(const QString &aluno)
{
    m_aluno = aluno;
    Linhas->limpa();
    limpaEdits();
}

void PainelEducacaoFisica::atualiza()
{
    QString erro;
    QList<ModeloLinhas::Linha> linhas;
    // The year is both the key of the row, used for deleting, and field 0. The order of the five
    // values is the one mostraLinha reads by number, so both have to change together.
    for (const QVariantMap &l : DadosHistorico::educacaoFisica(m_janela->db(), m_aluno, &erro))
        linhas << ModeloLinhas::Linha{l.value(QStringLiteral("Ano")),
                                      {l.value(QStringLiteral("Ano")), l.value(QStringLiteral("Serie")),
                                       l.value(QStringLiteral("aulas")), l.value(QStringLiteral("frequencia")),
                                       l.value(QStringLiteral("Observacao"))}};
    // Loaded even after an error, so rows of an earlier load do not stay in the list.
    Linhas->carrega(linhas);
    if (!erro.isEmpty())
        Mensagens::erro(erro, m_janela);
    if (!linhas.isEmpty()) {
        // Choosing the row may already fill the edits through segueLista; the direct call fills
        // them also when the choice causes no change of row. With an empty list the edits are left
        // as they are.
        DBGrid1->setCurrentIndex(Linhas->index(0, 0));
        mostraLinha(0);
    }
}

void PainelEducacaoFisica::mostraLinha(int linha)
{
    // Covers -1 as well as a row number that is past the end after the list has shrunk.
    if (linha < 0 || linha >= Linhas->rowCount())
        return;
    AnoLetivoEF->setText(texto(Linhas->valor(linha, 0)));
    SerieAnoEF->setText(texto(Linhas->valor(linha, 1)));
    AulasDadasEF->setText(texto(Linhas->valor(linha, 2)));
    FrequenciaEF->setText(texto(Linhas->valor(linha, 3)));
    ObservacaoEF->setText(texto(Linhas->valor(linha, 4)));
}

void PainelEducacaoFisica::limpaEdits()
{
    for (QLineEdit *e : {AnoLetivoEF, SerieAnoEF, AulasDadasEF, FrequenciaEF, ObservacaoEF})
        e->clear();
}

// Checks the three numbers one at a time and stops at the first that cannot be read, so nothing is
// written from a half valid form. The tests ask whether there is a number, not whether it differs
// from zero: a typed 0 goes through. Series and observation may be empty.
void PainelEducacaoFisica::BitBtn4Click()
{
    if (!m_janela->podeAlterar())
        return;
    const std::optional<int> ano = inteiroOuAvisa(AnoLetivoEF, QStringLiteral("Ano deve ser um número inteiro"), m_janela);
    if (!ano)
        return;
    const std::optional<int> aulas = inteiroOuAvisa(AulasDadasEF, QStringLiteral("Aulas dadas deve ser um número inteiro"), m_janela);
    if (!aulas)
        return;
    const std::optional<int> frequencia = inteiroOuAvisa(FrequenciaEF, QStringLiteral("Frequência deve ser um número inteiro"), m_janela);
    if (!frequencia)
        return;
    QString erro;
    if (!DadosHistorico::gravaEducacaoFisica(m_janela->db(), m_aluno, *ano,
                                             {{QStringLiteral("Serie"), textoOuNulo(SerieAnoEF->text())},
                                              {QStringLiteral("aulas"), *aulas},
                                              {QStringLiteral("frequencia"), *frequencia},
                                              {QStringLiteral("Observacao"), textoOuNulo(ObservacaoEF->text())}},
                                             &erro)) {
        Mensagens::erro(erro, m_janela);
        return;
    }
    // The order counts: atualiza puts the first row of the list into the edits, and clearing them
    // afterwards leaves the form ready for a new entry. The other way round the first row would
    // stay there.
    atualiza();
    limpaEdits();
    AnoLetivoEF->setFocus();
}

void PainelEducacaoFisica::BitBtn5Click()
{
    const int linha = linhaAExcluir(DBGrid1, m_janela, QStringLiteral("Não existe registro de educação física para excluir."),
                                    AnoLetivoEF, QStringLiteral("Confirma a eliminação do Registro de EF?"));
    if (linha < 0)
        return;
    QString erro;
    // The key of the chosen row is its year, read before atualiza replaces the rows. After a
    // failed delete the list is loaded again too, so it shows what the database still holds.
    if (!DadosHistorico::apagaEducacaoFisica(m_janela->db(), m_aluno, Linhas->chave(linha), &erro))
        Mensagens::erro(erro, m_janela);
    atualiza();
    AnoLetivoEF->setFocus();
    // Comes after atualiza, which fills the edits with the first remaining row.
    limpaEdits();
}

// ---- transfer ---------------------------------------------------------------------------------

PainelTransferencia::PainelTransferencia(TJanela *janela)
    : QGroupBox(QStringLiteral("TRANSFERÊNCIA")), m_janela(janela)
{
    setObjectName(QStringLiteral("PainelTransferencia"));
    auto *raiz = new QVBoxLayout(this);

    // the record
    auto *registro = new QGridLayout;
    auto rotulo = [this](const QString &t, QWidget *buddy) {
        auto *l = new QLabel(t, this);
        l->setBuddy(buddy);
        return l;
    };
    DataBaseTR = new TXDBDateEdit(this);
    DataBaseTR->setObjectName(QStringLiteral("DataBaseTR"));
    DBEdit5 = edit(QStringLiteral("DBEdit5"), 11, this);
    DBComboBox1 = new TCampoLista({QStringLiteral("manhã"), QStringLiteral("tarde"), QStringLiteral("noite"),
                                   QStringLiteral("integral")},
                                  this);
    DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
    DBEdit4 = edit(QStringLiteral("DBEdit4"), 10, this);
    DBEdit11 = edit(QStringLiteral("DBEdit11"), 10, this);
    DBEdit12 = edit(QStringLiteral("DBEdit12"), 6, this);
    DBRadioGroup1 = new TGrupoOpcoes(QStringLiteral("Tipo"),
                                     {{QStringLiteral("Regular"), QStringLiteral("R")}, {QStringLiteral("EJA"), QStringLiteral("E")}},
                                     this);
    DBRadioGroup1->setObjectName(QStringLiteral("DBRadioGroup1"));
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("X"));
    SpeedButton1->setToolTip(QStringLiteral("Exclui o registro de transferência"));
    SpeedButton1->setAccessibleName(QStringLiteral("Excluir registro de transferência"));
    registro->addWidget(rotulo(QStringLiteral("Data base"), DataBaseTR), 0, 0);
    registro->addWidget(DataBaseTR, 0, 1);
    registro->addWidget(rotulo(QStringLiteral("Ano"), DBEdit5), 0, 2);
    registro->addWidget(DBEdit5, 0, 3);
    registro->addWidget(SpeedButton1, 0, 4);
    registro->addWidget(rotulo(QStringLiteral("Turno"), DBComboBox1), 1, 0);
    registro->addWidget(DBComboBox1, 1, 1);
    registro->addWidget(rotulo(QStringLiteral("Turma"), DBEdit4), 1, 2);
    registro->addWidget(DBEdit4, 1, 3);
    registro->addWidget(rotulo(QStringLiteral("Série"), DBEdit11), 2, 0);
    registro->addWidget(DBEdit11, 2, 1);
    registro->addWidget(rotulo(QStringLiteral("Número"), DBEdit12), 2, 2);
    registro->addWidget(DBEdit12, 2, 3);
    raiz->addLayout(registro);
    raiz->addWidget(DBRadioGroup1);

    // the marks
    Itens = new ModeloLinhas({{.titulo = QStringLiteral("Disciplina"), .campo = 0},
                              {.titulo = QStringLiteral("Aulas"), .campo = 1},
                              {.titulo = QStringLiteral("Faltas"), .campo = 2},
                              {.titulo = QStringLiteral("Un 1"), .campo = 3},
                              {.titulo = QStringLiteral("Un 2"), .campo = 4},
                              {.titulo = QStringLiteral("Un 3"), .campo = 5},
                              {.titulo = QStringLiteral("Un 4"), .campo = 6},
                              {.titulo = QStringLiteral("Un 5"), .campo = 7}},
                             this);
    Itens->setSomenteLeitura(true);
    DBGrid2 = grade(this, Itens, QStringLiteral("DBGrid2"), QStringLiteral("Notas da transferência"));
    raiz->addWidget(DBGrid2, 1);

    auto *entrada = new QGridLayout;
    DisciplinaTR = CampoDisciplina(janela->conexao(), {}, {}, this, false);
    DisciplinaTR->setObjectName(QStringLiteral("DisciplinaTR"));
    DisciplinaTR->Edit->setAccessibleName(QStringLiteral("Disciplina"));
    entrada->addWidget(rotulo(QStringLiteral("Disciplina"), DisciplinaTR->Edit), 0, 0);
    entrada->addWidget(DisciplinaTR, 0, 1, 1, 5);
    entrada->addWidget(new QLabel(QStringLiteral("Notas (em cada unidade)"), this), 1, 0, 1, 6);
    // Index 0 makes the edit named Nota1TR in column 0 and stores it in the member Nota1TR, and so
    // on up to index 4 and Nota5TR. The name of the object and the member have to keep the same
    // number.
    for (int i = 0; i < 5; ++i) {
        QLineEdit *n = edit(QStringLiteral("Nota%1TR").arg(i + 1), 10, this);
        n->setText(QStringLiteral("0,0"));
        n->setAccessibleName(QStringLiteral("Unidade %1").arg(i + 1));
        VirgulaViraPonto(n);
        entrada->addWidget(n, 2, i);
        (i == 0 ? Nota1TR : i == 1 ? Nota2TR : i == 2 ? Nota3TR : i == 3 ? Nota4TR : Nota5TR) = n;
    }
    AulasDadasTR = edit(QStringLiteral("AulasDadasTR"), 11, this);
    FaltasTR = edit(QStringLiteral("FaltasTR"), 11, this);
    AulasDadasTR->setText(QStringLiteral("0"));
    FaltasTR->setText(QStringLiteral("0"));
    VirgulaViraPonto(AulasDadasTR);
    VirgulaViraPonto(FaltasTR);
    Edit1 = edit(QStringLiteral("Edit1"), 80, this);
    entrada->addWidget(rotulo(QStringLiteral("Aulas"), AulasDadasTR), 3, 0);
    entrada->addWidget(AulasDadasTR, 3, 1);
    entrada->addWidget(rotulo(QStringLiteral("Faltas"), FaltasTR), 3, 2);
    entrada->addWidget(FaltasTR, 3, 3);
    entrada->addWidget(rotulo(QStringLiteral("Observações:"), Edit1), 4, 0);
    entrada->addWidget(Edit1, 4, 1, 1, 5);
    raiz->addLayout(entrada);
    auto *barra = new QHBoxLayout;
    BitBtn6 = BotaoBarra(this, barra, QStringLiteral("Registrar"), QStringLiteral("BitBtn6"));
    BitBtn7 = BotaoBarra(this, barra, QStringLiteral("Excluir"), QStringLiteral("BitBtn7"));
    barra->addStretch(1);
    raiz->addLayout(barra);

    connect(SpeedButton1, &QToolButton::clicked, this, &PainelTransferencia::SpeedButton1Click);
    connect(BitBtn6, &QPushButton::clicked, this, &PainelTransferencia::BitBtn6Click);
    connect(BitBtn7, &QPushButton::clicked, this, &PainelTransferencia::BitBtn7Click);
    segueLista(DBGrid2, this, [this](int linha) { mostraItem(linha); });
    // Entering the date or the year is what makes the transfer record, so both are watched; see
    // eventFilter.
    DataBaseTR->installEventFilter(this);
    DBEdit5->installEventFilter(this);
    janela->controlesDeAlteracao({SpeedButton1, BitBtn6, BitBtn7});
}

// In unit order: the callers pair index i with column Unidade i+1, so index 0 is Unidade1 and
// index 4 is Unidade5.
QList<QLineEdit *> PainelTransferencia::notas() const { return {Nota1TR, Nota2TR, Nota3TR, Nota4TR, Nota5TR}; }

// Calls DataBaseTREnter when the date or the year gains the focus. Qt sends the same event when
// the window becomes active again with the field still focused, so the record can be written at
// that moment too. The event is passed on to the base class, because returning true here would
// keep it from the field.
bool PainelTransferencia::eventFilter(QObject *alvo, QEvent *e)
{
    if (e->type() == QEvent::FocusIn && (alvo == DataBaseTR || alvo == DBEdit5))
        DataBaseTREnter();
    return QGroupBox::eventFilter(alvo, e);
}

// Replaces the student, the record and the fields at once, so changes still pending for the
// student before have to be saved with gravaPendente ahead of this call. An error in reading the
// marks is shown by carregaItens itself; erro here belongs to the record.
void PainelTransferencia::defineAluno(const QString &aluno)
{
    m_aluno = aluno;
    QString erro;
    m_registro = DadosHistorico::transferencia(m_janela->db(), m_aluno, &erro);
    mostraRegistro();
    carregaItens();
    if (!erro.isEmpty())
        Mensagens::erro(erro, m_janela);
}

void PainelTransferencia::mostraRegistro()
{
    // Without a record the empty map yields null for each key, which empties the fields instead of
    // leaving those of the student shown before.
    const QVariantMap r = m_registro.value_or(QVariantMap());
    DataBaseTR->setData(r.value(QStringLiteral("DataAte")).toDate());
    DBEdit5->setText(texto(r.value(QStringLiteral("Ano"))));
    DBComboBox1->setValor(texto(r.value(QStringLiteral("Turno"))));
    DBEdit4->setText(texto(r.value(QStringLiteral("Turma"))));
    DBEdit11->setText(texto(r.value(QStringLiteral("Serie"))));
    DBEdit12->setText(texto(r.value(QStringLiteral("Numero"))));
    DBRadioGroup1->setValor(texto(r.value(QStringLiteral("Tipo"))));
}

// Reads the fields under the same column names that m_registro uses, which is what lets
// gravaPendente compare the two key by key. Empty fields become nulls, and a date or year without
// a valid value becomes a null of its own type. A year that cannot be read does not stop the
// saving.
QVariantMap PainelTransferencia::valoresDoRegistro() const
{
    const QDate data = DataBaseTR->Data();
    const std::optional<int> ano = inteiro(DBEdit5->text());
    return {{QStringLiteral("DataAte"), data.isValid() ? QVariant(data) : QVariant(QMetaType::fromType<QDate>())},
            {QStringLiteral("Ano"), ano ? QVariant(*ano) : QVariant(QMetaType::fromType<int>())},
            {QStringLiteral("Turno"), textoOuNulo(DBComboBox1->Valor())},
            {QStringLiteral("Turma"), textoOuNulo(DBEdit4->text())},
            {QStringLiteral("Serie"), textoOuNulo(DBEdit11->text())},
            {QStringLiteral("Numero"), textoOuNulo(DBEdit12->text())},
            {QStringLiteral("Tipo"), textoOuNulo(DBRadioGroup1->Valor())}};
}

// Saves the record when the fields differ from the copy read last. True means there is nothing
// left to save, which includes having no student or a read-only user; false means the write
// failed, with the message in erro. Only the record is covered: marks typed for a subject but not
// registered are not.
bool PainelTransferencia::gravaPendente(QString *erro)
{
    if (m_aluno.isEmpty() || TJanela::somenteLeitura())
        return true;
    const QVariantMap valores = valoresDoRegistro();
    const QVariantMap guardado = m_registro.value_or(QVariantMap());
    bool muda = false;
    // Stops at the first difference, since one is enough to write the whole record. With no record
    // each field is compared with a null.
    for (auto it = valores.cbegin(); it != valores.cend() && !muda; ++it)
        muda = ValorMudou(guardado.value(it.key()), it.value());
    if (!muda)
        return true;
    QVariantMap grava = valores;
    // a record made now is numbered with the student's code
    if (!m_registro && ValorVazio(grava.value(QStringLiteral("Numero"))))
        grava.insert(QStringLiteral("Numero"), m_aluno);
    if (!DadosHistorico::gravaTransferencia(m_janela->db(), m_aluno, grava, erro))
        return false;
    // Read again so that the next comparison is made with what is now stored; with the old copy
    // the same difference would be found and written at each call.
    m_registro = DadosHistorico::transferencia(m_janela->db(), m_aluno, erro);
    return true;
}

void PainelTransferencia::DataBaseTREnter()
{
    if (m_aluno.isEmpty() || TJanela::somenteLeitura())
        return;
    // the record of the student, made when there is none, numbered with the student's code;
    // what its fields hold goes with it
    DBEdit12->setText(m_aluno);
    // Read after the number was set in its field, so that the student's code is among the values
    // saved. The write is made on each entry, also for a record that exists, and a number typed
    // before gives way to the code.
    QVariantMap valores = valoresDoRegistro();
    QString erro;
    if (!DadosHistorico::gravaTransferencia(m_janela->db(), m_aluno, valores, &erro)) {
        Mensagens::erro(erro, m_janela);
        return;
    }
    // From here on SpeedButton1Click finds a record to delete, and gravaPendente compares with the
    // saved values.
    m_registro = DadosHistorico::transferencia(m_janela->db(), m_aluno, &erro);
}

void PainelTransferencia::SpeedButton1Click()
{
    // Relies on the copy in memory, so each method that writes the record has to refresh
    // m_registro.
    if (!m_registro) {
        Mensagens::avisa(QStringLiteral("Não existe registro de transferência para excluir."), m_janela);
        DisciplinaTR->setFocus();
        return;
    }
    if (!m_janela->podeAlterar()
        || !Mensagens::pergunta(QStringLiteral("Confirma a eliminação do Registro de transferência?"), m_janela))
        return;
    QString erro;
    if (!DadosHistorico::apagaTransferencia(m_janela->db(), m_aluno, &erro)) {
        Mensagens::erro(erro, m_janela);
        return;
    }
    // The copy is dropped before the fields are shown again, so mostraRegistro empties them and
    // gravaPendente does not take the deleted values for stored ones.
    m_registro.reset();
    mostraRegistro();
    // The focus goes to the subject and not to the date or the year, as entering either of those
    // would make the record again.
    DisciplinaTR->setFocus();
    limpaEntrada();
}

void PainelTransferencia::carregaItens()
{
    QString erro;
    QList<ModeloLinhas::Linha> linhas;
    for (const QVariantMap &l : DadosHistorico::itensTransferencia(m_janela->db(), m_aluno, &erro)) {
        // Field order of a row: 0 subject name, 1 classes given, 2 absences, 3 to 7 the marks of
        // units 1 to 5, 8 the observation. The first eight are shown as columns; the observation
        // is only read by mostraItem. The key of the row is the subject's code, not its name.
        QVariantList v{l.value(QStringLiteral("Disciplina1")), l.value(QStringLiteral("Aulasdadas")),
                       l.value(QStringLiteral("Faltas"))};
        for (int i = 1; i <= 5; ++i)
            v << l.value(QStringLiteral("Unidade") + QString::number(i));
        v << l.value(QStringLiteral("Observacao"));
        linhas << ModeloLinhas::Linha{l.value(QStringLiteral("Disciplina")), v};
    }
    Itens->carrega(linhas);
    if (!erro.isEmpty())
        Mensagens::erro(erro, m_janela);
}

void PainelTransferencia::mostraItem(int linha)
{
    if (linha < 0 || linha >= Itens->rowCount())
        return;
    // When the subject cannot be chosen by its code the field is emptied; otherwise the subject of
    // an earlier row would stay beside the marks of this one and a save could go to the wrong
    // subject.
    if (!DisciplinaTR->escolhe(Itens->chave(linha).toString()))
        DisciplinaTR->limpa();
    AulasDadasTR->setText(texto(Itens->valor(linha, 1)));
    FaltasTR->setText(texto(Itens->valor(linha, 2)));
    const QList<QLineEdit *> n = notas();
    // Marks start at field 3: i = 0 reads field 3 for unit 1, and i = 4 reads field 7 for unit 5.
    for (int i = 0; i < 5; ++i)
        n[i]->setText(texto(Itens->valor(linha, 3 + i)));
    Edit1->setText(texto(Itens->valor(linha, 8)));
}

void PainelTransferencia::limpaEntrada()
{
    for (QLineEdit *e : notas())
        e->clear();
    AulasDadasTR->clear();
    FaltasTR->clear();
    DisciplinaTR->limpa();
}

void PainelTransferencia::BitBtn6Click()
{
    if (!m_janela->podeAlterar())
        return;
    // The subject's code is the key the marks are saved under, so nothing is written without one.
    if (DisciplinaTR->vazio()) {
        Mensagens::avisa(QStringLiteral("Disciplina deve ser um número inteiro"), m_janela);
        DisciplinaTR->setFocus();
        return;
    }
    const std::optional<int> aulas = inteiroOuAvisa(AulasDadasTR, QStringLiteral("Aulas dadas deve ser um número inteiro"), m_janela);
    if (!aulas)
        return;
    const std::optional<int> faltas = inteiroOuAvisa(FaltasTR, QStringLiteral("Faltas deve ser um número inteiro"), m_janela);
    if (!faltas)
        return;
    // the record with what its fields hold (numbered with the student's code), then the marks
    // of the subject, together
    QString erro;
    {
        // The block ends the life of the transaction before the record is read again and the list
        // reloaded. Both writes go through t.db(), so that they belong to it.
        Transacao t(m_janela->db());
        QVariantMap registro = valoresDoRegistro();
        // Put in over the field's own value, so the number saved is the student's code whatever
        // the field shows; mostraRegistro then brings the field into line.
        registro.insert(QStringLiteral("Numero"), m_aluno);
        QVariantMap item{{QStringLiteral("Disciplina1"), DisciplinaTR->texto().left(40)},
                         {QStringLiteral("Faltas"), *faltas},
                         {QStringLiteral("Aulasdadas"), *aulas},
                         {QStringLiteral("Observacao"), textoOuNulo(Edit1->text())}};
        const QList<QLineEdit *> n = notas();
        // The marks are saved as the text typed, an empty one as null. Unlike classes and absences
        // they are not tested as numbers here.
        for (int i = 0; i < 5; ++i)
            item.insert(QStringLiteral("Unidade") + QString::number(i + 1), textoOuNulo(n[i]->text()));
        // The tests run from left to right and stop at the first failure, so the commit is reached
        // only when both writes succeeded and the marks are not saved without their record.
        if (!t.ok() || !DadosHistorico::gravaTransferencia(t.db(), m_aluno, registro, &erro)
            || !DadosHistorico::gravaItemTransferencia(t.db(), m_aluno, DisciplinaTR->codigo(), item, &erro)
            || !t.commit()) {
            // A failed write leaves its message in erro; when the transaction could not start or
            // commit, erro is empty and the message comes from the transaction.
            Mensagens::erro(erro.isEmpty() ? t.erro() : erro, m_janela);
            return;
        }
    }
    m_registro = DadosHistorico::transferencia(m_janela->db(), m_aluno, &erro);
    mostraRegistro();
    carregaItens();
    // Cleared after the list is loaded, so that nothing a change of row puts into the entry fields
    // is left for the next subject.
    limpaEntrada();
    DisciplinaTR->setFocus();
}

// Deletes the marks of the chosen subject only. The transfer record stays, so m_registro and its
// fields need no refresh, unlike in SpeedButton1Click.
void PainelTransferencia::BitBtn7Click()
{
    const int linha = linhaAExcluir(DBGrid2, m_janela, QStringLiteral("Não existe registro de transferência para excluir."),
                                    DisciplinaTR, QStringLiteral("Confirma a eliminação do Registro de transferência?"));
    if (linha < 0)
        return;
    QString erro;
    // The key is the subject's code, taken before carregaItens replaces the rows. The list is
    // loaded again after a failure as well.
    if (!DadosHistorico::apagaItemTransferencia(m_janela->db(), m_aluno, Itens->chave(linha), &erro))
        Mensagens::erro(erro, m_janela);
    carregaItens();
    DisciplinaTR->setFocus();
    limpaEntrada();
}
