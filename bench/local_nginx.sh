# Sourced by the benchmark scripts: serve_site WORK ROOT starts nginx on a free port of 127.0.0.1 with
# ROOT as its site, its pid file and logs in WORK, and sets `port`. The caller stops it by its pid file
# ("$WORK/nginx.pid") when it ends. With ACCESS_LOG set, each request's line and status go to that file,
# for the benchmarks that count requests.
serve_site() {
  local work=$1 root=$2
  command -v nginx >/dev/null || { echo "nginx is needed (apt-get install nginx-light)"; exit 1; }
  mkdir -p "$work/logs"
  chmod 755 "$work"  # nginx's workers read the site as another user
  port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  cat > "$work/nginx.conf" <<CONF
worker_processes 1;
error_log $work/logs/error.log warn;
pid $work/nginx.pid;
events { worker_connections 1024; }
http {
  log_format requests '\$request \$status';
  access_log ${ACCESS_LOG:-off}${ACCESS_LOG:+ requests};
  sendfile on;
  keepalive_requests 100000;
  types { text/html html htm; text/css css; image/jpeg jpg; image/gif gif; image/png png; image/svg+xml svg;
          image/x-icon ico; application/javascript js; application/octet-stream bin; }
  server { listen 127.0.0.1:$port; root $root; }
}
CONF
  nginx -c "$work/nginx.conf" -p "$work"
  sleep 0.5
}
