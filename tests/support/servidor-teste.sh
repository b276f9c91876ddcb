#!/usr/bin/env bash
# Starts or stops the private MariaDB server of a test run.
#   servidor-teste.sh start DIR PORT   data folder DIR/dados, socket DIR/mysql.sock, 127.0.0.1:PORT
#   servidor-teste.sh keep DIR PORT    the same, keeping the data of an earlier run (local use)
#   servidor-teste.sh stop DIR
# Nothing of the machine's own MariaDB configuration is read (--no-defaults).
# $SERVIDOR_ENDERECO: the address to listen on (127.0.0.1 unless set); $SERVIDOR_OPCOES: more
# options of the server (a test's TLS certificates).
set -euo pipefail
acao=$1; dir=$2; porta=${3:-0}
endereco=${SERVIDOR_ENDERECO:-127.0.0.1}
pidfile="$dir/mysql.pid"

para() {
  if [ -f "$pidfile" ]; then
    pid=$(cat "$pidfile")
    if kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null || true
      for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      kill -9 "$pid" 2>/dev/null || true
    fi
    rm -f "$pidfile"
  fi
}

case "$acao" in
  start|keep)
    para
    if [ "$acao" = start ] || [ ! -d "$dir/dados/mysql" ]; then
      rm -rf "$dir"; mkdir -p "$dir"; novo=1
    else
      novo=0
    fi
    for p in /usr/sbin /usr/bin /usr/local/sbin /usr/local/bin; do
      [ -x "$p/mariadbd" ] && servidor="$p/mariadbd" && break
      [ -x "$p/mysqld" ] && servidor="$p/mysqld" && break
    done
    : "${servidor:?mariadbd not found}"
    usuario=$(id -un)
    # A port already taken (another server, another test run) moves this one to the next free port;
    # the tests read the port in use from "$dir/porta".
    for _ in $(seq 1 50); do
      if (exec 3<>"/dev/tcp/$endereco/$porta") 2>/dev/null; then porta=$((porta + 1)); else break; fi
    done
    echo "$porta" > "$dir/porta.tmp"
    [ "$novo" = 1 ] && mariadb-install-db --no-defaults --datadir="$dir/dados" --user="$usuario" \
      --auth-root-authentication-method=normal --skip-test-db > "$dir/install.log" 2>&1
    # Temporary tables in a folder of this server's own, apart from any other server on the machine.
    mkdir -p "$dir/tmp"
    setsid "$servidor" --no-defaults --datadir="$dir/dados" --tmpdir="$dir/tmp" --socket="$dir/mysql.sock" --port="$porta" \
      --bind-address="$endereco" --user="$usuario" --pid-file="$pidfile" --log-error="$dir/erro.log" \
      --skip-log-bin --innodb-flush-log-at-trx-commit=0 --innodb-doublewrite=0 \
      --innodb-buffer-pool-size=512M --max-connections=400 --character-set-server=utf8mb3 \
      --collation-server=utf8mb3_general_ci ${SERVIDOR_OPCOES:-} > /dev/null 2>&1 &
    for _ in $(seq 1 900); do
      if mariadb-admin --no-defaults -S "$dir/mysql.sock" -uroot ping > /dev/null 2>&1; then
        mv "$dir/porta.tmp" "$dir/porta"
        echo "servidor pronto na porta $porta"; exit 0
      fi
      sleep 0.1
    done
    echo "o servidor de teste não respondeu" >&2; cat "$dir/erro.log" >&2 || true; exit 1
    ;;
  stop)
    para
    ;;
  *) echo "uso: $0 start|stop DIR [PORT]" >&2; exit 2 ;;
esac
