#include "Cadastro.h"

#include "Contexto.h"
#include "EditCodigo.h"
#include "Mensagens.h"
#include "ModeloDataset.h"
#include "Rotinas.h"

#include <QButtonGroup>
#include <QDataWidgetMapper>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kSavepoint = QStringLiteral("SAVEPOINT cadastro_gravacao");
const QString kVoltaSavepoint = QStringLiteral("ROLLBACK TO SAVEPOINT cadastro_gravacao");

bool vazio(const QVariant &v) { return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty(); }
bool iguais(const QVariant &a, const QVariant &b)
{
    if (vazio(a) || vazio(b))
        return vazio(a) == vazio(b);
    return a.toString() == b.toString();
}
} // namespace

// ---- small bound controls ----------------------------------------------------------------

TCampoLista::TCampoLista(const QStringList &itens, QWidget *pai) : QComboBox(pai)
{
    addItems(itens);
    setCurrentIndex(-1);
}

TGrupoOpcoes::TGrupoOpcoes(const QString &titulo, const QList<QPair<QString, QString>> &opcoes, QWidget *pai)
    : QGroupBox(titulo, pai), m_grupo(new QButtonGroup(this))
{
    auto *l = new QHBoxLayout(this);
    for (const auto &o : opcoes) {
        auto *r = new QRadioButton(o.first, this);
        m_grupo->addButton(r, int(m_valores.size()));
        m_valores << o.second;
        l->addWidget(r);
        if (!focusProxy())
            setFocusProxy(r);
    }
}

QString TGrupoOpcoes::Valor() const { return m_valores.value(m_grupo->checkedId()); }

void TGrupoOpcoes::setValor(const QString &v)
{
    const int i = int(m_valores.indexOf(v));
    if (i >= 0) {
        m_grupo->button(i)->setChecked(true);
        return;
    }
    m_grupo->setExclusive(false);
    for (QAbstractButton *b : m_grupo->buttons())
        b->setChecked(false);
    m_grupo->setExclusive(true);
}

// ---- the register window -------------------------------------------------------------------

TF_Cadastro::TF_Cadastro(const Configuracao &config, QWidget *pai) : QDialog(pai), m_cfg(config)
{
    Q_ASSERT(m_cfg.dataset);
    m_ds = m_cfg.dataset;
    m_cons = m_cfg.consulta;
    if (!m_ds->Active())
        m_ds->Open();
    if (m_cons && !m_cons->Active())
        m_cons->Open();
    montaJanela();

    // A viewer changes nothing: neither through the window nor through its datasets.
    m_somenteLeitura = Contexto().ehVisualizador();
    if (m_somenteLeitura) {
        m_eraSomenteLeitura = m_ds->somenteLeitura() && !Dataset::somenteLeituraGeral();
        m_ds->setSomenteLeitura(true);
        if (m_cons) {
            m_consultaEraSomenteLeitura = m_cons->somenteLeitura() && !Dataset::somenteLeituraGeral();
            m_cons->setSomenteLeitura(true);
        }
    }
    aplicaEstado(Estado::Navegando);
}

TF_Cadastro::~TF_Cadastro()
{
    // a window destroyed without closing does not leave its change (and row lock) behind
    if (m_ds && m_estado != Estado::Navegando
        && (m_ds->State() == Dataset::Editando || m_ds->State() == Dataset::Inserindo))
        m_ds->Cancel();
    if (m_somenteLeitura) {
        if (m_ds)
            m_ds->setSomenteLeitura(m_eraSomenteLeitura);
        if (m_cons)
            m_cons->setSomenteLeitura(m_consultaEraSomenteLeitura);
    }
}

void TF_Cadastro::montaJanela()
{
    setWindowTitle(m_cfg.titulo);
    auto *raiz = new QVBoxLayout(this);

    auto *cab = new QHBoxLayout;
    LbCabecalho = new QLabel(m_cfg.cabecalho, this);
    LbCabecalho->setObjectName(QStringLiteral("LbCabecalho"));
    QFont f = LbCabecalho->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    LbCabecalho->setFont(f);
    LbTotalReg = new QLabel(QStringLiteral("Total de Reg."), this);
    LbTotalReg->setObjectName(QStringLiteral("LbTotalReg"));
    LbRegistro = new QLabel(this);
    LbRegistro->setObjectName(QStringLiteral("LbRegistro"));
    LbTotalReg->setBuddy(LbRegistro);
    cab->addWidget(LbCabecalho, 1);
    cab->addWidget(LbTotalReg);
    cab->addWidget(LbRegistro);
    raiz->addLayout(cab);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    Cadastro = new QWidget;
    Cadastro->setObjectName(QStringLiteral("Cadastro"));
    Consulta = new QWidget;
    Consulta->setObjectName(QStringLiteral("Consulta"));
    PageControl1->addTab(Cadastro, QStringLiteral("Cadastro"));
    PageControl1->addTab(Consulta, QStringLiteral("Consulta - (F2)"));
    raiz->addWidget(PageControl1, 1);

    auto *lc = new QVBoxLayout(Cadastro);
    if (!m_cfg.campoCodigo.isEmpty()) {
        auto *linha = new QHBoxLayout;
        auto *rotulo = new QLabel(QStringLiteral("Código"), Cadastro);
        DBZeros1 = new TDBZeros(Cadastro);
        DBZeros1->setObjectName(QStringLiteral("DBZeros1"));
        DBZeros1->setReadOnly(true);
        if (m_cfg.chave == ChaveNova::Contador)
            DBZeros1->setMaxLength(m_cfg.digitos);
        DBZeros1->setToolTip(QStringLiteral("Dica:\r\n   Aperte a Tecla Enter\r\n   para poder Editar o registro selecionado."));
        DBZeros1->setMaximumWidth(120);
        rotulo->setBuddy(DBZeros1);
        linha->addWidget(rotulo);
        linha->addWidget(DBZeros1);
        linha->addStretch(1);
        lc->addLayout(linha);
    }
    Grupo1 = new QGroupBox(Cadastro);
    Grupo1->setObjectName(QStringLiteral("Grupo1"));
    m_layoutGrupo = new QFormLayout(Grupo1);
    lc->addWidget(Grupo1);
    lc->addStretch(1);

    m_areaConsulta = new QVBoxLayout(Consulta);
    Grade1 = new QTableView(Consulta);
    Grade1->setObjectName(QStringLiteral("Grade1"));
    Grade1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grade1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grade1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade1->setAlternatingRowColors(true);
    Grade1->horizontalHeader()->setStretchLastSection(true);
    Grade1->verticalHeader()->hide();
    m_areaConsulta->addWidget(Grade1, 1);

    // bottom bar
    auto *barra = new QHBoxLayout;
    Navegador1 = new QWidget(this);
    Navegador1->setObjectName(QStringLiteral("Navegador1"));
    auto *ln = new QHBoxLayout(Navegador1);
    ln->setContentsMargins(0, 0, 0, 0);
    ln->setSpacing(0);
    auto botaoNav = [&](QToolButton *&b, const char *nome, Qt::ArrowType seta, const QString &texto,
                        const QString &dica, int acao) {
        b = new QToolButton(Navegador1);
        b->setObjectName(QLatin1String(nome));
        b->setArrowType(seta);
        b->setText(texto);
        b->setToolTip(dica);
        b->setAccessibleName(dica);
        ln->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, acao] { navega(acao); });
    };
    botaoNav(BtPrimeiro, "BtPrimeiro", Qt::NoArrow, QStringLiteral("|◀"), QStringLiteral("Avança para o Primeiro Registro"), 0);
    botaoNav(BtAnterior, "BtAnterior", Qt::LeftArrow, QString(), QStringLiteral("Registro Anterior"), 1);
    botaoNav(BtProximo, "BtProximo", Qt::RightArrow, QString(), QStringLiteral("Próximo Registro"), 2);
    botaoNav(BtUltimo, "BtUltimo", Qt::NoArrow, QStringLiteral("▶|"), QStringLiteral("Avança para o Último Registro"), 3);
    barra->addWidget(Navegador1);
    barra->addStretch(1);
    auto botao = [&](QPushButton *&b, const char *nome, const QString &texto, const QString &dica) {
        b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        b->setToolTip(dica);
        b->setAutoDefault(false);
        barra->addWidget(b);
    };
    botao(BtEditar, "BtEditar", QStringLiteral("Editar"), QString());
    botao(BtNovo, "BtNovo", QStringLiteral("Novo"), QStringLiteral("Insere Novo Registro"));
    botao(BtGravar, "BtGravar", QStringLiteral("Gravar"), QStringLiteral("Grava Registro Corrente"));
    botao(BtCancelar, "BtCancelar", QStringLiteral("Cancelar"), QStringLiteral("Cancela Registro Corrente"));
    botao(BtExcluir, "BtExcluir", QStringLiteral("Excluir"), QStringLiteral("Deleta o Registro Corrente"));
    botao(BtFechar, "BtFechar", QStringLiteral("Fechar"), QStringLiteral("Volta a Tela Inicial"));
    raiz->addLayout(barra);

    connect(BtEditar, &QPushButton::clicked, this, &TF_Cadastro::BtEditarClick);
    connect(BtNovo, &QPushButton::clicked, this, &TF_Cadastro::BtNovoClick);
    connect(BtGravar, &QPushButton::clicked, this, [this] { BtGravarClick(); });
    connect(BtCancelar, &QPushButton::clicked, this, &TF_Cadastro::BtCancelarClick);
    connect(BtExcluir, &QPushButton::clicked, this, &TF_Cadastro::BtExcluirClick);
    connect(BtFechar, &QPushButton::clicked, this, &TF_Cadastro::BtFecharClick);

    // the record form follows the register dataset's current record (or the one inserted)
    m_modeloCampos = new ModeloDataset(m_ds, {}, this);
    m_mapa = new QDataWidgetMapper(this);
    m_modeloCampos->ligaMapeador(m_mapa);
    if (DBZeros1)
        m_mapa->addMapping(DBZeros1, m_modeloCampos->coluna(m_cfg.campoCodigo));
    colunasLista({}, {});

    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        if (PageControl1->currentWidget() == Consulta && m_cfg.temF2 && m_cfg.listaReinicia)
            cancelaPendente();
    });
    connect(Grade1, &QTableView::doubleClicked, this, [this] { Grade1DblClick(); });
    connect(m_ds, &Dataset::registroMudou, this, &TF_Cadastro::atualizaContador);
    connect(m_ds, &Dataset::dadosMudaram, this, &TF_Cadastro::atualizaContador);
    connect(m_ds, &Dataset::estadoMudou, this, &TF_Cadastro::atualizaContador);
    resize(640, 420);
}

void TF_Cadastro::adicionaControle(const QString &rotulo, const QString &campo, QWidget *controle)
{
    controle->setParent(Grupo1);
    if (!campo.isEmpty() && !controle->objectName().size())
        controle->setObjectName(campo);
    if (rotulo.isEmpty()) {
        m_layoutGrupo->addRow(controle);
    } else {
        auto *l = new QLabel(rotulo, Grupo1);
        l->setBuddy(controle);
        m_layoutGrupo->addRow(l, controle);
    }
    if (!m_campos.isEmpty() && m_campos.last().second)
        QWidget::setTabOrder(m_campos.last().second, controle);
    m_campos.append({campo, controle});
    if (!campo.isEmpty()) {
        const int c = m_modeloCampos->coluna(campo);
        if (c >= 0)
            m_mapa->addMapping(controle, c);
        m_mapa->revert();
    }
    if (m_mostrada)
        instalaFiltro();
}

QWidget *TF_Cadastro::controleDe(const QString &campo) const
{
    for (const auto &c : m_campos)
        if (c.first.compare(campo, Qt::CaseInsensitive) == 0)
            return c.second;
    return nullptr;
}

void TF_Cadastro::exigeCampo(const QString &campo, const QString &mensagem) { m_exigidos.append({campo, mensagem}); }
void TF_Cadastro::valorPadrao(const QString &campo, const QVariant &valor) { m_padroes.append({campo, valor}); }
void TF_Cadastro::verificaExclusao(const QString &sql, const QString &mensagem) { m_verificacoes.append({sql, mensagem}); }

void TF_Cadastro::propagaRenomeacao(const QString &campo, const QStringList &sqls, bool exigeAntigo)
{
    m_propagacoes.append({campo, sqls, exigeAntigo, {}});
}

void TF_Cadastro::maiusculas(QLineEdit *edit)
{
    connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &t) {
        const QString m = t.toUpper();
        if (m != t) {
            const int pos = edit->cursorPosition();
            edit->setText(m);
            edit->setCursorPosition(pos);
        }
    });
}

void TF_Cadastro::colunasLista(const QStringList &campos, const QStringList &titulos)
{
    Dataset *lista = m_cfg.listaNaConsulta && m_cons ? static_cast<Dataset *>(m_cons.data()) : m_ds.data();
    auto *novo = new ModeloDataset(lista, campos, this);
    novo->setEditavel(false);
    if (!titulos.isEmpty())
        novo->defineTitulos(titulos);
    poeModeloLista(novo);
    m_modeloLista = novo;
    connect(novo, &ModeloDataset::linhaAtualMudou, this, [this](int l) {
        m_sincronizando = true;
        if (l >= 0)
            Grade1->selectRow(l);
        else
            Grade1->clearSelection();
        m_sincronizando = false;
    });
    connect(Grade1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &atual) {
                if (!m_sincronizando && atual.isValid())
                    linhaDaLista(atual.row());
            });
}

void TF_Cadastro::listaPropria(QAbstractItemModel *modelo) { poeModeloLista(modelo); }

void TF_Cadastro::poeModeloLista(QAbstractItemModel *modelo)
{
    // the view does not drop its old selection model (nor our connection to it): it goes here
    QItemSelectionModel *antiga = Grade1->selectionModel();
    Grade1->setModel(modelo);
    delete antiga;
    delete m_modeloLista;
    m_modeloLista = nullptr;
}

// ---- states -------------------------------------------------------------------------------

void TF_Cadastro::aplicaEstado(Estado e)
{
    m_estado = e;
    const bool nav = e == Estado::Navegando;
    const bool ro = m_somenteLeitura;
    if (DBZeros1)
        DBZeros1->setEnabled(nav);
    Grupo1->setEnabled(!nav);
    Navegador1->setEnabled(nav);
    BtEditar->setEnabled(!ro);
    BtNovo->setEnabled(nav && !ro);
    BtGravar->setEnabled(!nav && !ro);
    BtCancelar->setEnabled(!nav && !ro);
    BtExcluir->setEnabled(e != Estado::Inserindo && !ro);
    BtFechar->setEnabled(nav || !m_cfg.fecharTravado);
    atualizaContador();
}

void TF_Cadastro::atualizaContador()
{
    if (!m_ds || !m_ds->Active()) {
        LbRegistro->clear();
        return;
    }
    LbRegistro->setText(QStringLiteral("%1/%2").arg(m_ds->RecNo()).arg(m_ds->RecordCount()));
}

void TF_Cadastro::cancelaPendente()
{
    if (m_ds && (m_ds->State() == Dataset::Editando || m_ds->State() == Dataset::Inserindo))
        m_ds->Cancel();
    aplicaEstado(Estado::Navegando);
}

void TF_Cadastro::ordenaPorCodigo()
{
    if (m_cfg.campoCodigo.isEmpty())
        return;
    for (Tabela *t : {m_ds.data(), m_cons.data()}) {
        if (!t || !t->Active() || t->State() != Dataset::Navegando
            || t->ordem().compare(m_cfg.campoCodigo, Qt::CaseInsensitive) == 0)
            continue;
        const QVariant atual = t->IsEmpty() ? QVariant() : t->FieldByName(m_cfg.campoCodigo).Value();
        t->defineOrdem(m_cfg.campoCodigo);
        if (!vazio(atual))
            t->Locate(m_cfg.campoCodigo, atual);
    }
}

void TF_Cadastro::navega(int acao)
{
    if (m_estado != Estado::Navegando)
        cancelaPendente();
    switch (acao) {
    case 0: m_ds->First(); break;
    case 1: m_ds->Prior(); break;
    case 2: m_ds->Next(); break;
    default: m_ds->Last(); break;
    }
    if (DBZeros1)
        DBZeros1->setFocus();
}

void TF_Cadastro::linhaDaLista(int linha)
{
    if (!m_modeloLista)
        return;
    if (m_estado != Estado::Navegando) {
        // a pending change is never carried to another record: keep the list on it
        m_sincronizando = true;
        const int atual = m_ds->State() == Dataset::Inserindo ? m_ds->linhaInsercao() : m_ds->linhaAtual();
        if (m_modeloLista->dataset() == m_ds.data())
            Grade1->selectRow(atual);
        m_sincronizando = false;
        return;
    }
    m_modeloLista->vaiPara(linha);
    if (m_modeloLista->dataset() != m_ds.data() && !m_cfg.campoCodigo.isEmpty()) {
        const QVariant c = m_modeloLista->dataset()->FieldByName(m_cfg.campoCodigo).Value();
        if (!vazio(c))
            m_ds->Locate(m_cfg.campoCodigo, c);
    }
}

void TF_Cadastro::lembraValores()
{
    for (Propagacao &p : m_propagacoes)
        p.antigo = m_ds->FieldByName(p.campo).Value();
}

void TF_Cadastro::focaPrimeiroCampo()
{
    for (const auto &c : m_campos) {
        QWidget *w = c.second;
        if (w && w->isEnabled() && w->focusPolicy() != Qt::NoFocus) {
            w->setFocus();
            return;
        }
    }
}

// ---- handlers -----------------------------------------------------------------------------

void TF_Cadastro::BtNovoClick()
{
    if (m_somenteLeitura)
        return;
    cancelaPendente();
    PageControl1->setCurrentWidget(Cadastro);
    if (!m_ds->Append()) {
        Mensagens::erro(m_ds->UltimoErro(), this);
        return;
    }
    aplicaEstado(Estado::Inserindo);
    if (m_cfg.chave == ChaveNova::Contador) {
        m_ds->FieldByName(m_cfg.campoCodigo).setAsString(QString(m_cfg.digitos, u'0'));
    } else if (m_cfg.chave == ChaveNova::MaiorMaisUm) {
        m_codigoProposto = proximoCodigoMaior();
        m_ds->FieldByName(m_cfg.campoCodigo).setAsString(m_codigoProposto);
    }
    for (const auto &p : std::as_const(m_padroes))
        m_ds->FieldByName(p.first).setValue(p.second);
    novoRegistro();
    lembraValores();
    focaPrimeiroCampo();
}

QString TF_Cadastro::proximoCodigoMaior()
{
    qint64 n = 0;
    QSqlQuery q(m_ds->db());
    if (q.exec(m_cfg.sqlMaiorCodigo) && q.next()) {
        bool ok = false;
        const qint64 maior = q.value(0).toString().trimmed().toLongLong(&ok);
        if (ok)
            n = maior + 1;
    }
    return ZerosEsquerda(QString::number(n), m_cfg.digitos);
}

bool TF_Cadastro::inicioEdicao()
{
    if (m_somenteLeitura)
        return false;
    if (!m_cfg.campoCodigo.isEmpty()) {
        const QString codigo = DBZeros1 ? DBZeros1->text() : QString();
        Tabela *busca = m_cons ? m_cons.data() : m_ds.data();
        if (busca == m_ds.data())
            cancelaPendente();
        const bool achou = !codigo.isEmpty() && busca->Locate(m_cfg.campoCodigo, codigo);
        if (!achou) {
            Mensagens::avisa(QStringLiteral("O Código ") + codigo + QStringLiteral(" não foi encontrado"), this);
            cancelaPendente();
            return false;
        }
        cancelaPendente();
        if (busca != m_ds.data() && !m_ds->Locate(m_cfg.campoCodigo, codigo)) {
            Mensagens::avisa(QStringLiteral("O Código ") + codigo + QStringLiteral(" não foi encontrado"), this);
            return false;
        }
    } else {
        cancelaPendente();
        if (m_ds->IsEmpty()) {
            Mensagens::avisa(QStringLiteral("O Código  não foi encontrado"), this);
            return false;
        }
    }
    if (!m_ds->Edit()) {
        Mensagens::erro(m_ds->UltimoErro(), this);
        return false;
    }
    aplicaEstado(Estado::Editando);
    lembraValores();
    if (m_cfg.editarMostraCadastro)
        PageControl1->setCurrentWidget(Cadastro);
    return true;
}

void TF_Cadastro::BtEditarClick() { inicioEdicao(); }

bool TF_Cadastro::BtGravarClick()
{
    if (m_somenteLeitura || m_estado == Estado::Navegando)
        return false;
    PageControl1->setCurrentWidget(Cadastro);
    m_mapa->submit();
    for (const auto &r : std::as_const(m_exigidos)) {
        if (vazio(m_ds->FieldByName(r.first).Value())) {
            Mensagens::avisa(r.second, this);
            if (QWidget *w = controleDe(r.first))
                w->setFocus();
            return false;
        }
    }
    if (!validaGravacao())
        return false;
    const bool inclusao = m_estado == Estado::Inserindo;
    if (!inclusao && !m_cfg.mensagemAlteracao.isEmpty())
        Mensagens::informa(m_cfg.mensagemAlteracao, this);
    if (inclusao && m_cfg.chave == ChaveNova::Contador) {
        // the counter is taken (and kept) before the record is saved
        QString erro;
        const QString codigo = TomaCodigo(m_ds->conexao(), m_cfg.contador, &erro);
        if (codigo.isEmpty()) {
            Mensagens::erro(erro, this);
            return false;
        }
        m_ds->FieldByName(m_cfg.campoCodigo).setAsString(codigo);
    } else if (inclusao && m_cfg.chave == ChaveNova::MaiorMaisUm) {
        m_ds->FieldByName(m_cfg.campoCodigo).setAsString(m_codigoProposto);
    }
    if (!gravaComCopias()) {
        Mensagens::erro(m_erro, this);
        return false;
    }
    aplicaEstado(Estado::Navegando);
    aposGravar(inclusao);
    if (DBZeros1)
        DBZeros1->setFocus();
    return true;
}

bool TF_Cadastro::gravaComCopias()
{
    QList<const Propagacao *> mudaram;
    for (const Propagacao &p : std::as_const(m_propagacoes)) {
        const QVariant novo = m_ds->FieldByName(p.campo).Value();
        if (!iguais(novo, p.antigo) && !(p.exigeAntigo && vazio(p.antigo)))
            mudaram << &p;
    }
    if (mudaram.isEmpty()) {
        if (m_ds->Post())
            return true;
        m_erro = m_ds->UltimoErro();
        return false;
    }
    // The copies and the record in one transaction: inside the edit's own transaction (its
    // row lock) up to a savepoint, or in a transaction of ours for a new record.
    QSqlDatabase db = m_ds->db();
    const bool dentro = Dataset::EdicaoPendente(m_ds->conexao());
    QSqlQuery t(db);
    if (!t.exec(dentro ? kSavepoint : QStringLiteral("START TRANSACTION"))) {
        m_erro = t.lastError().databaseText().isEmpty() ? t.lastError().text() : t.lastError().databaseText();
        return false;
    }
    for (const Propagacao *p : std::as_const(mudaram)) {
        const QVariant novo = m_ds->FieldByName(p->campo).Value();
        static const QRegularExpression re(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
        for (const QString &sql : p->sqls) {
            QSqlQuery q(db);
            if (!q.prepare(sql))
                continue;
            QSet<QString> vistos;
            for (auto it = re.globalMatch(sql); it.hasNext();) {
                const QString nome = it.next().captured(1);
                if (vistos.contains(nome))
                    continue;
                vistos.insert(nome);
                QVariant v;
                if (nome.compare(QLatin1String("novo"), Qt::CaseInsensitive) == 0)
                    v = novo;
                else if (nome.compare(QLatin1String("antigo"), Qt::CaseInsensitive) == 0)
                    v = p->antigo;
                else if (Campo c = m_ds->FindField(nome))
                    v = c.Value();
                q.bindValue(QLatin1Char(':') + nome, v);
            }
            q.exec();   // a copy that cannot be rewritten does not stop the save
        }
    }
    if (!m_ds->Post()) {
        m_erro = m_ds->UltimoErro();
        QSqlQuery r(db);
        r.exec(dentro ? kVoltaSavepoint : QStringLiteral("ROLLBACK"));
        return false;
    }
    if (!dentro) {
        QSqlQuery c(db);
        if (!c.exec(QStringLiteral("COMMIT"))) {
            m_erro = c.lastError().databaseText().isEmpty() ? c.lastError().text() : c.lastError().databaseText();
            m_ds->Refresh();
            return false;
        }
    }
    return true;
}

void TF_Cadastro::BtCancelarClick()
{
    PageControl1->setCurrentWidget(Cadastro);
    cancelaPendente();
    m_mapa->revert();
    if (DBZeros1)
        DBZeros1->setFocus();
}

bool TF_Cadastro::verificaExclusoes(bool &recusado)
{
    recusado = false;
    const QVariant codigo = m_cfg.campoCodigo.isEmpty() ? QVariant() : m_ds->FieldByName(m_cfg.campoCodigo).Value();
    static const QRegularExpression re(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
    for (const Verificacao &v : std::as_const(m_verificacoes)) {
        QSqlQuery q(m_ds->db());
        bool ok = q.prepare(v.sql);
        if (ok) {
            for (auto it = re.globalMatch(v.sql); it.hasNext();)
                q.bindValue(QLatin1Char(':') + it.next().captured(1), codigo);
            ok = q.exec();
        }
        if (!ok) {
            m_erro = q.lastError().databaseText().isEmpty() ? q.lastError().text() : q.lastError().databaseText();
            return false;
        }
        if (q.next() && q.value(0).toInt() >= 1) {
            recusado = true;
            m_erro = v.mensagem;
            return false;
        }
    }
    return true;
}

QString TF_Cadastro::perguntaExclusao() { return QStringLiteral("Confirma a eliminação do Registro?"); }

bool TF_Cadastro::excluiRegistro(QString *erro)
{
    if (m_ds->Delete())
        return true;
    if (erro)
        *erro = m_ds->UltimoErro();
    return false;
}

void TF_Cadastro::BtExcluirClick()
{
    if (m_somenteLeitura)
        return;
    if (m_cfg.exclusaoExigeRegistro && (m_estado == Estado::Inserindo || !m_ds->Active() || m_ds->IsEmpty()))
        return;
    if (!Mensagens::pergunta(perguntaExclusao(), this))
        return;
    bool recusado = false;
    if (!verificaExclusoes(recusado)) {
        // a check that could not run refuses the delete as well
        Mensagens::avisa(recusado || m_cfg.mensagemFalhaExclusao.isEmpty() ? m_erro : m_cfg.mensagemFalhaExclusao,
                         this);
        if (!recusado && !m_cfg.mensagemFalhaExclusao.isEmpty())
            PageControl1->setCurrentWidget(Cadastro);
        return;
    }
    if (!podeExcluir())
        return;
    PageControl1->setCurrentWidget(Cadastro);
    QString erro;
    if (!excluiRegistro(&erro)) {
        Mensagens::erro(m_cfg.mensagemFalhaExclusao.isEmpty() ? erro : m_cfg.mensagemFalhaExclusao, this);
        aplicaEstado(m_ds->State() == Dataset::Editando ? Estado::Editando : Estado::Navegando);
        PageControl1->setCurrentWidget(Cadastro);
        if (DBZeros1)
            DBZeros1->setEnabled(true);
        return;
    }
    aplicaEstado(Estado::Navegando);
}

void TF_Cadastro::BtFecharClick() { close(); }

void TF_Cadastro::TeclaF2()
{
    if (!m_cfg.temF2)
        return;
    cancelaPendente();
    PageControl1->setCurrentWidget(Consulta);
    Grade1->setFocus();
}

void TF_Cadastro::Grade1DblClick() { PageControl1->setCurrentWidget(Cadastro); }

// ---- window events ------------------------------------------------------------------------

void TF_Cadastro::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    PageControl1->setCurrentWidget(Cadastro);
    aplicaEstado(m_ds->State() == Dataset::Editando ? Estado::Editando
                 : m_ds->State() == Dataset::Inserindo ? Estado::Inserindo
                                                       : Estado::Navegando);
    instalaFiltro();
    ordenaPorCodigo();
    m_mapa->setCurrentIndex(m_ds->State() == Dataset::Inserindo ? m_ds->linhaInsercao() : m_ds->linhaAtual());
    if (DBZeros1)
        DBZeros1->setFocus();
}

void TF_Cadastro::closeEvent(QCloseEvent *e)
{
    if (m_estado != Estado::Navegando) {
        if (m_cfg.aoFechar == AoFechar::Grava && !BtGravarClick()) {
            e->ignore();
            return;
        }
        // a change left pending by a closed window would hold its row: it is dropped
        cancelaPendente();
    }
    QDialog::closeEvent(e);
}

void TF_Cadastro::keyPressEvent(QKeyEvent *e)
{
    // Escape left over by the controls does not close a register
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TF_Cadastro::instalaFiltro()
{
    installEventFilter(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

bool TF_Cadastro::eventFilter(QObject *alvo, QEvent *e)
{
    if (e->type() == QEvent::FocusIn) {
        if (alvo == DBZeros1)
            ordenaPorCodigo();
        else if (alvo == Grade1 && m_cfg.temF2 && m_cfg.listaReinicia && m_estado != Estado::Navegando)
            cancelaPendente();
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return false;
    auto *w = qobject_cast<QWidget *>(alvo);
    if (!w || w->window() != this)
        return false;
    auto *k = static_cast<QKeyEvent *>(e);
    switch (k->key()) {
    case Qt::Key_F2:
        if (!m_cfg.temF2)
            return false;
        TeclaF2();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (w == DBZeros1) {
            if (!m_somenteLeitura && inicioEdicao())
                focaPrimeiroCampo();
            return true;
        }
        if (qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w) || qobject_cast<QPushButton *>(w)
            || qobject_cast<QToolButton *>(w))
            return false;
        focusNextChild();
        return true;
    default:
        return false;
    }
}
