# Monthly totals of a Nubo connection log, the plain way: per month of the connect time, the
# connections, seconds, bytes sent and bytes received, as "YYYY-MM,connections,seconds,sent,received".
{ sub(/\r$/, "") }
$0 == "BEGIN LOGGING..." { n = 0 }
{ line[n++] = $0 }
$0 == "END LOGGING..." && n == 18 {
    split(line[6], t, " ")
    key = t[3] "-" t[2]
    split(line[12], b, " ")
    count[key]++
    seconds[key] += line[10]
    sent[key] += b[1]
    received[key] += b[2]
}
END {
    for (k in count) printf "%s,%d,%d,%.0f,%.0f\n", k, count[k], seconds[k], sent[k], received[k]
}
