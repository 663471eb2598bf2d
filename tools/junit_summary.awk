# Reads the JUnit file of `ctest --output-junit` and prints
#   counts PASSED FAILED SKIPPED
#   failed NAME
#   skipped NAME: REASON
# A skipped GoogleTest case's reason is the line after its "Skipped" mark.

function attribute(line, name) {
  if (!match(line, name "=\"[^\"]*\""))
    return ""
  return substr(line, RSTART + length(name) + 2, RLENGTH - length(name) - 3)
}

function unescape(text) {
  gsub(/&lt;/, "<", text)
  gsub(/&gt;/, ">", text)
  gsub(/&quot;/, "\"", text)
  gsub(/&apos;/, "'", text)
  gsub(/&amp;/, "\\&", text)
  return text
}

/<testcase / {
  name = unescape(attribute($0, "name"))
  status = attribute($0, "status")
  reason = ""
  reason_next = 0
  next
}
reason_next {
  reason = $0
  reason_next = 0
}
/: Skipped$/ { reason_next = 1 }
/<skipped / && reason == "" { message = unescape(attribute($0, "message")) }
/<\/testcase>/ {
  if (status == "run") {
    passed++
  } else if (status == "fail") {
    failed++
    lines[++count] = "failed " name
  } else {
    skipped++
    if (reason == "")
      reason = "not run (" (message == "" ? status : message) ")"
    lines[++count] = "skipped " name ": " unescape(reason)
  }
  message = ""
}
END {
  printf "counts %d %d %d\n", passed, failed, skipped
  for (i = 1; i <= count; i++)
    print lines[i]
}
