// A distance layer is two textures:
//   A = (signed distance in field px, shape id, opacity, tint amount)
//   B = (tint colour, blur / kMaxBlur)
const vec4 kEmptyLayer = vec4(10000.0, -1.0, 0.0, 0.0);
const float kMaxBlur = 64.0;
