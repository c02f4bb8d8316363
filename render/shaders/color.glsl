vec4 premultiplied(vec4 color) {
    return vec4(color.rgb * color.a, color.a);
}

// Both premultiplied.
vec4 over(vec4 above, vec4 below) {
    return above + below * (1.0 - above.a);
}
